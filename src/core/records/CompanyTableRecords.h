#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <array>

// Records of the small archives of a company, shared by all its years.

// One automated entry scheme of "ax", keyed by its code: a description and 14 rows of account
// name, additional description and side ("d" debit, "a" credit).
struct AutoEntryTemplateRecord : RecordOf<AutoEntryTemplateRecord> {
    static constexpr const char* Spec = "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$";
    static constexpr int KeyLength = 30;
    static constexpr int Rows = 14;

    QString Description;
    QString Row0Account, Row0Text, Row0Side;
    QString Row1Account, Row1Text, Row1Side;
    QString Row2Account, Row2Text, Row2Side;
    QString Row3Account, Row3Text, Row3Side;
    QString Row4Account, Row4Text, Row4Side;
    QString Row5Account, Row5Text, Row5Side;
    QString Row6Account, Row6Text, Row6Side;
    QString Row7Account, Row7Text, Row7Side;
    QString Row8Account, Row8Text, Row8Side;
    QString Row9Account, Row9Text, Row9Side;
    QString Row10Account, Row10Text, Row10Side;
    QString Row11Account, Row11Text, Row11Side;
    QString Row12Account, Row12Text, Row12Side;
    QString Row13Account, Row13Text, Row13Side;

    // Row k (0 to 13) is members 2 + 3k, 3 + 3k and 4 + 3k.
    QString& rowAccount(int row) { return field(2 + 3 * row).texts()[0]; }
    QString& rowText(int row) { return field(3 + 3 * row).texts()[0]; }
    QString& rowSide(int row) { return field(4 + 3 * row).texts()[0]; }

    template <class R = AutoEntryTemplateRecord>
    static constexpr auto members()
    {
        return std::tuple{
            &R::Description, &R::Row0Account, &R::Row0Text, &R::Row0Side, &R::Row1Account, &R::Row1Text,
            &R::Row1Side, &R::Row2Account, &R::Row2Text, &R::Row2Side, &R::Row3Account, &R::Row3Text,
            &R::Row3Side, &R::Row4Account, &R::Row4Text, &R::Row4Side, &R::Row5Account, &R::Row5Text,
            &R::Row5Side, &R::Row6Account, &R::Row6Text, &R::Row6Side, &R::Row7Account, &R::Row7Text,
            &R::Row7Side, &R::Row8Account, &R::Row8Text, &R::Row8Side, &R::Row9Account, &R::Row9Text,
            &R::Row9Side, &R::Row10Account, &R::Row10Text, &R::Row10Side, &R::Row11Account, &R::Row11Text,
            &R::Row11Side, &R::Row12Account, &R::Row12Text, &R::Row12Side, &R::Row13Account, &R::Row13Text,
            &R::Row13Side};
    }
};
extern template class RecordOf<AutoEntryTemplateRecord>;

// The reserved "ce" archive: created with the company, never opened.
struct ReservedCeRecord : RecordOf<ReservedCeRecord> {
    static constexpr const char* Spec = "$,$,$";
    static constexpr int KeyLength = 3;

    QString Reserved1, Reserved2, Reserved3;

    template <class R = ReservedCeRecord>
    static constexpr auto members() { return std::tuple{&R::Reserved1, &R::Reserved2, &R::Reserved3}; }
};
extern template class RecordOf<ReservedCeRecord>;

// The last choices of a document window for one account, "nx", keyed by the document kind
// ("FV", "FA", "IF", "PF", "CO") followed by the account code.
struct EntryDefaultsRecord : RecordOf<EntryDefaultsRecord> {
    static constexpr const char* Spec = "$,$,$,$,#,#";
    static constexpr int KeyLength = 10;

    QString CounterAccount;  // first row's counter-account; cash or bank for collections and payments
    QString VatCode;         // first row's VAT code
    QString TakingsAccount;  // takings only: the header account
    QString Reserved4;
    double Reserved5 = 0;
    double Reserved6 = 0;

    template <class R = EntryDefaultsRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::CounterAccount, &R::VatCode, &R::TakingsAccount, &R::Reserved4, &R::Reserved5, &R::Reserved6};
    }
};
extern template class RecordOf<EntryDefaultsRecord>;

// One row of a custom balance scheme, "cx", keyed by the row number in three digits followed by
// the scheme's name. Items are "+" or "-" and a five-digit account code, in elements 1 to 50.
struct CustomBalanceSchemeRecord : RecordOf<CustomBalanceSchemeRecord> {
    static constexpr const char* Spec = "$,$,A51$,$,$,#,#";
    static constexpr int KeyLength = 50;

    QString Description;
    QString Formula;  // A1 notation without "="
    std::array<QString, 51> Items;
    QString Reserved4, Reserved5;
    double Reserved6 = 0;
    double Reserved7 = 0;

    template <class R = CustomBalanceSchemeRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Description, &R::Formula, &R::Items, &R::Reserved4, &R::Reserved5, &R::Reserved6, &R::Reserved7};
    }
};
extern template class RecordOf<CustomBalanceSchemeRecord>;
