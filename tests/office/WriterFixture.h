/*
 * Sets up two customers and a supplier in a temporary data directory, and builds documents in
 * which plain text alternates with fields. Each account is first stored with its name and address;
 * the customers are then read back and completed with postal code, province, telephone and fax.
 * Tests derive from the fixture and call its document helper with pairs of text and field.
 */
#pragma once

#include "core/richtext/RichTextFields.h"
#include "support/ChosenCompany.h"
#include "support/PartyAccounts.h"
#include "support/ScriptedPrint.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

// A chart with customers and suppliers for the letters, and a document to write them in.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(PutPartyAccount(QStringLiteral("00101"), QStringLiteral("c"), QStringLiteral("Rossi Mario"),
                      QStringLiteral("Via Roma 1"), QStringLiteral("Torino"), QStringLiteral("Ufficio acquisti")), 0);
        ASSERT_EQ(setMembers(QStringLiteral("00101"), QStringLiteral("10121"), QStringLiteral("TO"), QStringLiteral("011 555"),
                      QStringLiteral("011 556")), 0);
        ASSERT_EQ(PutPartyAccount(QStringLiteral("00102"), QStringLiteral("c"), QStringLiteral("Bianchi Srl"),
                      QStringLiteral("Corso Italia 20"), QStringLiteral("Milano")), 0);
        // This customer has neither telephone nor fax, and the supplier below is not completed at
        // all, so letters can also meet missing details.
        ASSERT_EQ(setMembers(QStringLiteral("00102"), QStringLiteral("20122"), QStringLiteral("MI"), {}, {}), 0);
        ASSERT_EQ(PutPartyAccount(QStringLiteral("00201"), QStringLiteral("f"), QStringLiteral("Verdi Spa"),
                      QStringLiteral("Piazza Duomo 3"), QStringLiteral("Firenze")), 0);
    }

    static std::int16_t setMembers(const QString& code, const QString& postalCode, const QString& province,
        const QString& phone, const QString& fax)
    {
        // The record is read before it is changed because the replacement writes it whole: name
        // and address would otherwise be lost. A nonzero status from the read is returned and
        // nothing is written.
        AccountRecord record;
        QString indexKey, key;
        if (const std::int16_t status = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, key, record))
            return status;
        record.PostalCode = postalCode;
        record.Province = province;
        record.Telephone = phone;
        record.Fax = fax;
        return VmxPut(AccountArchive.Handle, code, record, WriteMode::Replace);
    }

    // Appends plain text, then a field, for each pair.
    static void write(QTextDocument& document, std::initializer_list<std::pair<QString, QString>> parts)
    {
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        for (const auto& [text, field] : parts) {
            // Text typed after a field is not part of it.
            QTextCharFormat plain = cursor.charFormat();
            plain.clearProperty(FieldNumberProperty);
            cursor.setCharFormat(plain);
            cursor.insertText(text);
            // An empty field name adds the text alone, which lets a document end in plain text.
            if (!field.isEmpty())
                InsertField(cursor, field);
        }
    }

    // Members are built in this order before SetUp runs and destroyed in reverse, so the directory
    // outlives the company that is chosen in it.
    WidgetTestApp app;
    TempDataDir dir;
    ChosenCompany company;
};
