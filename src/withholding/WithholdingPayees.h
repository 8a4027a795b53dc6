#pragma once

#include <QString>
#include <vector>

// The payees of withholding tax: the suppliers ("f") and agents ("ag") of the chosen chart.

// Whether `name` is the name of a supplier or an agent (exact look-up in the name index, trailing
// blanks not counting; not reported). The chart's read buffer then holds the account.
bool IsWithholdingPayee(const QString& name);
// The same by the name, giving the payee's code.
bool FindWithholdingPayee(const QString& name, QString& code);

struct WithholdingPayee {
    QString name;
    QString code;
};

// Every supplier and agent in the order of the name index (equal names all appear); the reads are
// not reported.
std::vector<WithholdingPayee> WithholdingPayees();

// A payee as the payee lists show it: the name, 30 blanks and the code, which the list reads back
// as the text's last five characters.
QString PayeeListText(const WithholdingPayee& payee);
QString PayeeCodeOfListText(const QString& text);
