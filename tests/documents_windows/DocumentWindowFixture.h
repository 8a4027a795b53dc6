#pragma once

#include "accounts/windows/AccountWindows.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/InstalledArchives.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "journal_windows/JournalWindowFixture.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ChartEntries.h"
#include "support/FocusSteps.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// The test company with two revenue sottoconti under "Ricavi diversi" and three customers: one
// paying in two remittances, one by two bank receipts, one without terms.
class DocumentWindowTest : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        CompleteChosenCompany();  // as the company choice does: the deferred-VAT account and counter
        RegisterAccountWindows();
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);  // the VAT codes and payment terms
        OpenArchive(ArchiveDefs::VatCodeArchive);
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00101", .name = "Vendita merci", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00102", .name = "Prestazioni di servizi", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00103", .name = "Società Forlì", .level = "c", .paymentTerms = "Rimessa diretta 30/60 gg f.m."},
                 {.code = "00104", .name = "Rossi Spa", .level = "c", .paymentTerms = "Ri.Ba. 30/60 gg f.m."},
                 {.code = "00105", .name = "Bianchi Srl", .level = "c"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }
    void TearDown() override { CloseArchive(ArchiveDefs::VatCodeArchive); }

    // For the purchase and takings windows besides: a cost sottoconto, a supplier and the takings'
    // cash account.
    static void putPurchaseAndTakingsAccounts()
    {
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00201", .name = "Acquisto merci", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00202", .name = "Società Forlì Forniture", .level = "f"},
                 {.code = "00301", .name = "Cassa Forlì", .level = "s", .mastro = "00003", .conto = "00009"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }

    static QString text(QWidget* window, const QString& name) { return find<QLineEdit>(window, name)->text(); }
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(find<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
    }
    // A date field as a user types it: a click on the day, then the day and the month on the year
    // shown.
    static void typeDate(QWidget* window, const QString& name, const QString& digits)
    {
        auto* field = find<MaskedEdit>(window, name);
        ClickOnTheDay(field);
        TypeText(field, digits);
    }
    // A row typed as a user types it: the counter-account, the taxable amount (the focus goes on
    // to the VAT code) and the VAT code, left with Tab.
    static void typeRow(QWidget* window, int row, const QString& account, const QString& taxable, const QString& code)
    {
        const QString i = QStringLiteral("(%1)").arg(row);
        type(window, QStringLiteral("controp") + i, account);
        type(window, QStringLiteral("imponibile") + i, taxable);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("codiva") + i);
        TypeText(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The header of an invoice of register 1, number `number`, for `customer`, dated 15 March.
    void typeHeader(QWidget* window, const QString& number, const QString& customer)
    {
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text2"), number);
        type(window, QStringLiteral("text5"), customer);
    }
    // An invoice whose rows share counter-accounts and VAT codes.
    void typeInvoice(QWidget* window, const QString& number = QStringLiteral("12"),
                     const QString& customer = QStringLiteral("Società Forlì"))
    {
        typeHeader(window, number, customer);
        typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("1000"), QStringLiteral("01"));
        typeRow(window, 1, QStringLiteral("Vendita merci"), QStringLiteral("200"), QStringLiteral("02"));
        typeRow(window, 2, QStringLiteral("Prestazioni di servizi"), QStringLiteral("500"), QStringLiteral("01"));
    }
    // The window `name`, shown modally in the middle of a confirm, stands for a question during
    // which `window` is closed (as a script can close it); it counts its showings in `shown`.
    static void closeWhileShown(const QString& name, const QPointer<QWidget>& window, int& shown)
    {
        RegisterWindow(name, [&window, &shown] {
            ++shown;
            auto* question = new QWidget;
            QTimer::singleShot(0, question, [&window, question] {
                if (window)
                    window->close();
                question->close();
            });
            return question;
        });
    }
};
