#pragma once

#include <QString>
#include <QStringList>

// The open due dates a customer's or supplier's card lists, one fixed-width line each: the
// document number (without leading zeros, in a column of 7 characters on a customer's card, 6 on a
// supplier's), the document date, the amount right-aligned in 14 characters and the due date.
struct DueDateList {
    QStringList lines;
    double total = 0;
};

// The customer's direct remittances ("sd") not yet settled, past and future, in due-date order.
DueDateList OpenRemittanceDueDates(const QString& code);
// The customer's bank receipts ("st") due on `todayYmd` ("yyyymmdd") or later, settled or not.
DueDateList BankReceiptsDueFrom(const QString& code, const QString& todayYmd);
// The supplier's due dates ("sf") not yet settled, in due-date order.
DueDateList OpenSupplierDueDates(const QString& code);

// One line of such a list.
QString DueDateLine(int numberWidth, const QString& reference, const QString& documentDate, double amount,
                    const QString& dueDate);
