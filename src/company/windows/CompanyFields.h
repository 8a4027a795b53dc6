#pragma once

#include "company/CompanyData.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

// One labelled entry field of the company windows, on the next row of `layout`.
QLineEdit* AddCompanyField(QWidget* window, QGridLayout* layout, const QString& label, const char* name,
                           int maxLength);

// The company's name, address, town and VAT number.
struct CompanyDataFields {
    QLineEdit* text1;
    QLineEdit* text2;
    QLineEdit* text3;
    QLineEdit* text4;

    CompanyDataInput typed() const;
    void show(const CompanyDataInput& data) const;
};
CompanyDataFields AddCompanyDataFields(QWidget* window, QGridLayout* layout);

// "OK" ("command1") and "&Annulla" ("Command2", which closes the window) on the next row; returns OK.
QPushButton* AddOkAndCancel(QWidget* window, QGridLayout* layout);
