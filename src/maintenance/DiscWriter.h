#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The write speeds offered for a device whose highest speed is `maximum` (in "x"), highest first:
// down by 4 while above 4, then halved to the nearest (halves to the even neighbour), so 48 gives
// 48 44 ... 8 4 2 1, 10 gives 10 6 2 1 and 7 gives 7 3 2 1; none for 0 or less.
std::vector<int> WriteSpeedList(int maximum);

// The CD writer of the backup: the machine's writer drives, and, when the variable
// ZELPA6_CD_IMAGE names a file, the pseudo-drive "stdio:" and that path as the last device, which
// writes the disc's image into the file. A write puts one file at the root of a new disc (with
// long names for every system) under a volume label; it runs in the writing library's own thread,
// looked at by a timer, and ends in `completed` or `failed` on the thread that started it.
class DiscWriter : public QObject {
    Q_OBJECT
public:
    DiscWriter();
    ~DiscWriter() override;

    // Vendor, product and revision of each device, in the order of the device numbers.
    struct Device {
        QString vendor;
        QString product;
        QString revision;
        QString address;
    };
    const std::vector<Device>& devices();
    // Takes the device for this writer (giving back the one held before); false when it is not usable.
    bool selectDevice(int index);
    // The highest write speed of the selected device, in "x" (a CD's 1x); 0 when it reports none.
    int maxWriteSpeed() const;
    // True when a disc that can be written is in the selected device.
    bool discReady() const;
    // The speed of the next write in "x" (0: the drive's own choice).
    void setWriteSpeed(int x) { m_speed = x; }
    // Starts writing `localFile` as `nameOnDisc` at the root, under `label`; false when the write did
    // not start (nothing was written).
    bool beginWrite(const QString& localFile, const QString& nameOnDisc, const QString& label);
    bool writing() const { return m_writing; }
    // The library's last message, for an error without a text of its own.
    QString extendedErrorText() const { return m_lastMessage; }

signals:
    // From 0 to 200 as the write goes on.
    void progress(int value);
    void completed();
    // The kind and code of the failure (see DescribeCdWriteError).
    void failed(int kind, int code);

private:
    void poll();
    void release();

    struct Library;
    std::unique_ptr<Library> m_library;
    std::vector<Device> m_drives;   // the machine's writers, scanned once
    std::vector<Device> m_devices;  // with the pseudo-drive
    bool m_scanned = false;
    int m_selected = -1;
    int m_speed = 0;
    bool m_writing = false;
    QString m_lastMessage;
};
