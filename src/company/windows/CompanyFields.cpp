#include "company/windows/CompanyFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* AddCompanyField(QWidget* window, QGridLayout* layout, const QString& label, const QString& name,
                           int maxLength)
{
    const int row = layout->rowCount();
    auto* field = new QLineEdit(window);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setMinimumWidth(maxLength > 20 ? 300 : 140);
    auto* caption = new QLabel(label, window);
    caption->setBuddy(field);
    layout->addWidget(caption, row, 0);
    layout->addWidget(field, row, 1, 1, 2);
    return field;
}

CompanyDataFields AddCompanyDataFields(QWidget* window, QGridLayout* layout)
{
    return {AddCompanyField(window, layout, QStringLiteral("Ragione sociale:"), QStringLiteral("text1"), 40),
            AddCompanyField(window, layout, QStringLiteral("Indirizzo:"), QStringLiteral("text2"), 40),
            AddCompanyField(window, layout, QStringLiteral("Città:"), QStringLiteral("text3"), 40),
            AddCompanyField(window, layout, QStringLiteral("Partita iva:"), QStringLiteral("text4"), 16)};
}

QPushButton* AddOkAndCancel(QWidget* window, QGridLayout* layout)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), window);
    ok->setObjectName(QStringLiteral("command1"));
    auto* cancel = new QPushButton(QStringLiteral("&Annulla"), window);
    cancel->setObjectName(QStringLiteral("Command2"));
    const int row = layout->rowCount();
    layout->addWidget(ok, row, 1);
    layout->addWidget(cancel, row, 2);
    QObject::connect(cancel, &QPushButton::clicked, window, &QWidget::close);
    return ok;
}
