#pragma once

#include <QString>

// A due date added by hand to one of the three schedules of the chosen company and year.
struct ManualDueDate {
    bool supplier = false;     // the supplier schedule "sf"; otherwise a customer's
    bool bankReceipt = false;  // customers: "st" rather than "sd"; suppliers: the kind "rb"
    QString name;              // the account's name, as in the chart
    QString registerDigit;     // customers: the sales register's digit before the number
    qint64 invoiceNumber = 0;
    QString invoiceDate;       // "dd/mm/yyyy"
    double amount = 0;         // may be negative
    QString dueDate;           // "dd/mm/yyyy"
};

// Whether `name` names an account of the schedule: a customer ("c"), or a supplier or agent ("f",
// "ag"). The look-up is not reported.
bool AccountFitsSchedule(const QString& name, bool supplier);

// The document reference the item keeps: for a customer the register digit and the number in five
// digits ("100123"), for a supplier the number as it is ("123").
QString ManualDocumentReference(const ManualDueDate& item);

// Writes the item, open, into its schedule under the next value of the schedule's counter. A key
// already taken takes the next one. False when it was not written (the archive status reported).
bool RegisterManualDueDate(const ManualDueDate& item);
