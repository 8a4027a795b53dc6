#pragma once

#include "core/launcher/ProgramLauncher.h"

#include <vector>

// Records what would have started: "program argument argument ..." for a program and "open " followed
// by the file or link for a desktop open. Every start succeeds unless `succeed` is false.
class ScriptedLauncher : public ProgramLauncher {
public:
    ScriptedLauncher() { SetProgramLauncher(this); }
    ~ScriptedLauncher() override { SetProgramLauncher(nullptr); }

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        launches.push_back((QStringList{program} + arguments).join(u' '));
        return succeed;
    }
    bool openWithDesktop(const QString& fileOrLink, std::function<void()>) override
    {
        launches.push_back(QStringLiteral("open ") + fileOrLink);
        return succeed;
    }

    std::vector<QString> launches;
    bool succeed = true;
};
