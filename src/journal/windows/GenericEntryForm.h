#pragma once

#include "journal/EntryDraft.h"
#include "journal/EntryRowStore.h"

#include <QObject>
#include <array>

class AccountField;
class EditField;
class MaskedEdit;
class NumericEdit;
class QLabel;
class QWidget;
class SpinArrows;

// The fields, row store and paging the generic entry window and its revision window share, built
// on the window given: the header (registration date, document number and date, description),
// 20 visible rows of account, additional description, debit and credit over the store's 100 rows,
// and the page selector.
class GenericEntryForm : public QObject {
    Q_OBJECT
public:
    static constexpr int VisibleRows = EntryRowStore::RowsPerPage;

    // `accountCaption` heads the account column; `emptyRow` is what an unused row holds.
    GenericEntryForm(QWidget* window, const QString& accountCaption, const QString& emptyRow);

    // For a confirm, whose rules have accepted what is shown: the rows shown go to the store, and
    // the dates shown as their fields mean them (today in an empty registration date, that date
    // in an empty document date).
    void storeShownRows();
    void fillShownDates();
    // The rows and the header as an entry.
    EntryDraft draft() const;
    // Shows an entry: the header and its lines from row 0, page 0.
    void show(const EntryDraft& entry);
    // The dates checked again at the posting, as leaving them checks them (a year other than the
    // working year is no refusal), and with `orderChecked` their order; a refused date takes the
    // focus.
    bool datesChecked(bool orderChecked);
    // After a posting: everything but the registration date emptied, page 0, the focus in text1.
    void resetKeepingRegistrationDate();

    EntryRowStore rows;
    MaskedEdit* text1;
    EditField* text2;
    MaskedEdit* text3;
    EditField* text4;
    std::array<AccountField*, VisibleRows> conto{};
    std::array<EditField*, VisibleRows> agg{};
    std::array<NumericEdit*, VisibleRows> dare{};
    std::array<NumericEdit*, VisibleRows> avere{};
    std::array<QLabel*, VisibleRows> LabelX{};
    SpinArrows* Spin1;

private:
    void buildHeader(QWidget* window);
    // The date rules, on leaving text1 and text3 and at the confirm.
    void checkDatesOnLeaving();
    void buildRows(QWidget* window, const QString& accountCaption);
    void amountField(NumericEdit* field, NumericEdit* previous, const QString& hint);
    void turnPage(int page);
    void fillVisibleRows();
    int rowOf(int i) const { return m_page * VisibleRows + i; }

    int m_page = 0;
};
