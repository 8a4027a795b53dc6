/*
 * Lays out the rows the company windows share and carries text between the four data fields and a
 * CompanyDataInput. Each row goes at the bottom of the grid as it stands at the call, so the order
 * of the calls is the order on screen, and the buttons are added after the fields. Nothing is
 * checked here: the texts pass as typed.
 */
#include "company/windows/CompanyFields.h"

#include "core/windows/controls/Controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* AddCompanyField(QWidget* window, QGridLayout* layout, const QString& label, const char* name,
                           int maxLength)
{
    const int row = layout->rowCount();
    auto* field = MakeControl<QLineEdit>(window, name);
    field->setMaxLength(maxLength);
    // A limit of 40 gives a minimum width of 300; limits of 16 or 4 give 140.
    field->setMinimumWidth(maxLength > 20 ? 300 : 140);
    auto* caption = new QLabel(label, window);
    caption->setBuddy(field);
    layout->addWidget(caption, row, 0);
    layout->addWidget(field, row, 1, 1, 2);
    return field;
}

CompanyDataFields AddCompanyDataFields(QWidget* window, QGridLayout* layout)
{
    // Braced initializers run left to right, so the rows appear in the order of the members.
    return {AddCompanyField(window, layout, QStringLiteral("Ragione sociale:"), "text1", 40),
            AddCompanyField(window, layout, QStringLiteral("Indirizzo:"), "text2", 40),
            AddCompanyField(window, layout, QStringLiteral("Città:"), "text3", 40),
            AddCompanyField(window, layout, QStringLiteral("Partita iva:"), "text4", 16)};
}

CompanyDataInput CompanyDataFields::typed() const
{
    return {text1->text(), text2->text(), text3->text(), text4->text()};
}

void CompanyDataFields::show(const CompanyDataInput& data) const
{
    text1->setText(data.name);
    text2->setText(data.address);
    text3->setText(data.town);
    text4->setText(data.vatNumber);
}

QPushButton* AddOkAndCancel(QWidget* window, QGridLayout* layout)
{
    auto* ok = MakeControl<QPushButton>(window, "command1", QStringLiteral("OK"));
    auto* cancel = MakeControl<QPushButton>(window, "Command2", QStringLiteral("&Annulla"));
    const int row = layout->rowCount();
    layout->addWidget(ok, row, 1);
    layout->addWidget(cancel, row, 2);
    QObject::connect(cancel, &QPushButton::clicked, window, &QWidget::close);
    return ok;
}
