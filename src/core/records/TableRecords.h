#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <array>
#include <cstdint>

// Records of the global tables shared by every company and year.

// One of the 25 VAT code slots of "civa", keyed "0", "01" ... "24"; a blank code is a free slot.
struct VatCodeRecord : RecordOf<VatCodeRecord> {
    static constexpr const char* Spec = "x2$,#,%,$";
    static constexpr int KeyLength = 2;

    QString Code;                          // index 1: the entry windows look codes up by it
    double Rate = 0;                       // percent
    std::int16_t NonDeductiblePercent = 0; // 0 or 100
    QString Description;                   // for a rate of 0 the exemption wording

    template <class R = VatCodeRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Code, &R::Rate, &R::NonDeductiblePercent, &R::Description};
    }
};
extern template class RecordOf<VatCodeRecord>;

// One payment term of "cpag", keyed by four digits; accounts name their terms by the description.
struct PaymentTermsRecord : RecordOf<PaymentTermsRecord> {
    static constexpr const char* Spec = "x30$,$,%,%,%,%,%";
    static constexpr int KeyLength = 4;

    QString Description;               // index 1, unique, at most 30 characters
    QString Kind;                      // "rd" remittance, "rb" bank receipt, empty for none
    std::int16_t Instalments = 0;      // 0 ("a vista") to 4
    std::int16_t FirstInstalment = 0;  // 1 to 5 months after the document's month
    std::int16_t DueDay = 0;           // 0 document day, 10, 15, 20, 30 end of month
    std::int16_t AugustRule = 0;       // 0 none, 1 end of August, 2 August and December to the 15th after
    std::int16_t SkipAugust = 0;       // 1: an instalment in August moves to September

    template <class R = PaymentTermsRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Description, &R::Kind, &R::Instalments, &R::FirstInstalment, &R::DueDay,
                          &R::AugustRule, &R::SkipAugust};
    }
};
extern template class RecordOf<PaymentTermsRecord>;

// One agenda day of "gg", keyed by "yyyymmdd" and the user name.
struct DiaryRecord : RecordOf<DiaryRecord> {
    static constexpr const char* Spec = "$,$";
    static constexpr int KeyLength = 30;

    QString DayPlainText;  // what the find commands search
    QString DayRichText;   // what is shown and printed

    template <class R = DiaryRecord>
    static constexpr auto members() { return std::tuple{&R::DayPlainText, &R::DayRichText}; }
};
extern template class RecordOf<DiaryRecord>;

// One page of the notes "nn": notebook pages "1" section page ("1310"), cards "2" card "00".
struct NotesRecord : RecordOf<NotesRecord> {
    static constexpr const char* Spec = "$,$,$,$,$,&";
    static constexpr int KeyLength = 4;

    QString PageText;  // rich text
    QString Reserved2, Reserved3, Reserved4, Reserved5;
    std::int32_t Reserved6 = 0;

    template <class R = NotesRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::PageText, &R::Reserved2, &R::Reserved3, &R::Reserved4, &R::Reserved5, &R::Reserved6};
    }
};
extern template class RecordOf<NotesRecord>;

// The look of the two notes windows, one record "1" of "parnot". Tab n takes element n + 1:
// elements 1 to 5 serve the notebook sections, 1 to 8 the cards. Caption colours: 1 white, 2 black.
struct NotesParameterRecord : RecordOf<NotesParameterRecord> {
    static constexpr const char* Spec = "A11&,A11$,A11%,A11&,A11$,A11%,&,&,#,$,$,$,$,$,$";
    static constexpr int KeyLength = 1;

    std::array<std::int32_t, 11> NotebookTabColor{};
    std::array<QString, 11> NotebookTabCaption;
    std::array<std::int16_t, 11> NotebookCaptionColor{};
    std::array<std::int32_t, 11> CardTabColor{};
    std::array<QString, 11> CardTabCaption;
    std::array<std::int16_t, 11> CardCaptionColor{};
    std::int32_t NotebookCoverColor = 0;
    std::int32_t Reserved8 = 0;
    double Reserved9 = 0;
    QString Reserved10, Reserved11, Reserved12, Reserved13, Reserved14, Reserved15;

    template <class R = NotesParameterRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::NotebookTabColor, &R::NotebookTabCaption, &R::NotebookCaptionColor, &R::CardTabColor,
                          &R::CardTabCaption, &R::CardCaptionColor, &R::NotebookCoverColor, &R::Reserved8,
                          &R::Reserved9, &R::Reserved10, &R::Reserved11, &R::Reserved12, &R::Reserved13,
                          &R::Reserved14, &R::Reserved15};
    }
};
extern template class RecordOf<NotesParameterRecord>;

// One description typed in an entry window, "dx", keyed by itself.
struct DescriptionRecord : RecordOf<DescriptionRecord> {
    static constexpr const char* Spec = "X50$,#";
    static constexpr int KeyLength = 50;

    QString Description;  // index 1: completes what the user types
    double Reserved2 = 0;

    template <class R = DescriptionRecord>
    static constexpr auto members() { return std::tuple{&R::Description, &R::Reserved2}; }
};
extern template class RecordOf<DescriptionRecord>;
