#pragma once

#include "company/CompanyChoice.h"
#include "company/FreshInstallation.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/ArchiveDump.h"
#include "shell/windows/MDIForm1.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/TypeText.h"
#include "support/WidgetTestApp.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// A way of leaving a field the user typed a refused text into: from the window, the field.
struct RefusedMove {
    const char* way;
    std::function<void(QWidget* window, QWidget* field)> leave;
};

// The test company of a fresh data directory chosen for the current year, under a main window,
// for the journal windows used through their controls.
class JournalWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallCompaniesOfFreshDataDirectory(year());
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), year()));
        main = std::make_unique<MDIForm1>();
    }
    static QString year() { return QString::number(QDate::currentDate().year()); }

    template <class W> static W* show(W* window)
    {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    template <class W = QWidget> static W* find(QWidget* window, const QString& name)
    {
        W* control = window->findChild<W*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // Types into a field as a user does: a click in it, everything selected, the text typed.
    static void type(QWidget* window, const QString& name, const QString& text)
    {
        auto* field = find<QLineEdit>(window, name);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        TypeText(field, text);
    }
    // A journal line "Riga n" of entry n on `day` "ddmm" of the working year, on the account
    // "00011" ("Iva acquisti"); the journal-line counter follows it.
    static void putJournalLine(int number, const QString& day, double debit, double credit, const QString& kind = QStringLiteral("mg"))
    {
        JournalLineRecord line;
        line.RegistrationDate = year() + day.mid(2, 2) + day.left(2);
        line.JournalBookKey = line.RegistrationDate;
        line.AccountCode = QStringLiteral("00011");
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        line.Debit = debit;
        line.Credit = credit;
        line.EntryNumber = QString::number(number);
        line.EntryKind = kind;
        line.Description = QStringLiteral("Riga ") + QString::number(number);
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        ASSERT_EQ(VmxPut(journal, EightDigitKey(number), line, WriteMode::Write), 0);
        VmxClose(journal);
        CounterRecord counter;
        counter.Value = number;
        ASSERT_EQ(VmxPut(CounterArchive.Handle, QStringLiteral("mc"), counter, WriteMode::Write), 0);
    }
    // An archive of the company and year, as the dump tool prints it.
    static QStringList dump(const char* prefix)
    {
        QStringList lines;
        archive_dump::dump(DataPath + CurrentYear + CompanyCode + QLatin1String(prefix), lines);
        return lines;
    }

    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    std::unique_ptr<MDIForm1> main;
    // `date`, holding a date that is none, left by `move`: refused, the beep and the message once,
    // the focus kept there.
    void expectDateRefused(QWidget* window, QWidget* date, const RefusedMove& move)
    {
        const int beeps = messages.beeps;
        move.leave(window, date);
        EXPECT_EQ(messages.beeps, beeps + 1);
        ASSERT_EQ(QApplication::focusWidget(), date);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
        messages.shown.clear();
    }
    // The confirm clicked, or pressed by its key (Alt+R) from the field that has the focus; a
    // button pressed by its key shows down a moment before it acts.
    static void pressRegistra(QPushButton* confirm, bool byKey)
    {
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        else
            QTest::mouseClick(confirm, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([confirm] { return !confirm->isDown(); }));
    }
};
