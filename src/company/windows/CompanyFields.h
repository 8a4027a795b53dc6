#pragma once

class QGridLayout;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

// One labelled entry field of the company windows, on the next row of `layout`.
QLineEdit* AddCompanyField(QWidget* window, QGridLayout* layout, const QString& label, const QString& name,
                           int maxLength);

// The company's name, address, town and VAT number ("text1" to "text4").
struct CompanyDataFields {
    QLineEdit* name;
    QLineEdit* address;
    QLineEdit* town;
    QLineEdit* vatNumber;
};
CompanyDataFields AddCompanyDataFields(QWidget* window, QGridLayout* layout);

// "OK" ("command1") and "&Annulla" ("Command2", which closes the window) on the next row; returns OK.
QPushButton* AddOkAndCancel(QWidget* window, QGridLayout* layout);
