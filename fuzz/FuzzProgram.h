#pragma once

#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <utility>

// The program around a reader as a fuzz target sees it: message boxes counted instead of shown,
// file dialogs answered with the file the user picks, and a private folder for the files opened.
class FuzzProgram : public MessagePresenter, public SystemDialogs {
public:
    FuzzProgram()
    {
        SetMessagePresenter(this);
        SetSystemDialogs(this);
    }
    ~FuzzProgram() override
    {
        SetMessagePresenter(nullptr);
        SetSystemDialogs(nullptr);
    }

    // Writes the bytes as the file `name` of the private folder and returns its path.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            std::abort();
        return path;
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // The next file dialog chooses this file.
    void pick(const QString& path) { m_picked = path; }

    int present() override
    {
        ++shown;
        texts.append(MessageBoxText);
        return MessageResult::Ok;
    }
    void beep() override {}

    std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest&) override
    {
        if (m_picked.isEmpty())
            return std::nullopt;
        return FileDialogAnswer{std::exchange(m_picked, QString()), 1};
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<int> chooseColour(int, int) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }

    // Messages shown since the last call.
    int takeShown()
    {
        texts.clear();
        return std::exchange(shown, 0);
    }

    int shown = 0;
    QStringList texts;

private:
    QTemporaryDir m_folder;
    QString m_picked;
};
