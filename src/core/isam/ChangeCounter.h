#pragma once

#include <QString>

#include <cstdint>

// The change counter of an archive's records file (bytes 24-27 of its header), which every commit
// of any copy of the program advances. It is read on every step of a scan, so it is read from a
// map of the file's first page, without a system call; a file cut short under the program (a
// restore copying over it) makes the read fail, never end the program with a signal.
class ChangeCounter {
public:
    ChangeCounter() = default;
    ~ChangeCounter();
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

    // Maps the file's first page, once (a failure is not tried again). Only while this process
    // holds no lock on the file: the descriptor used for the map is closed at once, and closing
    // any descriptor of a file drops the process's POSIX locks on it, SQLite's among them.
    void map(const QString& path);
    bool tried() const { return m_tried; }

    // False when the file is not mapped or no longer holds its header.
    bool read(std::uint32_t& value) const;

private:
    const unsigned char* m_page = nullptr;
    bool m_tried = false;
};
