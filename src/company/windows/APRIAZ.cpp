#include "company/windows/APRIAZ.h"

#include "company/NewCompany.h"
#include "company/windows/CompanyFields.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/CentreOnScreen.h"
#include "core/ScreenPointer.h"
#include "shell/windows/WindowLook.h"

#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The year field lets the user leave only with a year the company choice can list.
constexpr int FirstListedYear = 1990;
constexpr int LastListedYear = 2030;

void focusLater(QWidget* field)
{
    QTimer::singleShot(0, field, qOverload<>(&QWidget::setFocus));
}

} // namespace

APRIAZ::APRIAZ()
{
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    auto* layout = new QGridLayout(this);
    m_fields = AddCompanyDataFields(this, layout);
    m_year = AddCompanyField(this, layout, QStringLiteral("Anno contabile:"), QStringLiteral("text5"), 4);
    QPushButton* ok = AddOkAndCancel(this, layout);

    m_year->setText(QString::number(QDate::currentDate().year()));
    m_year->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &APRIAZ::create);
    ApplyDialogBackground(this);
    adjustSize();
    CentreOnScreen(this);
    m_fields.name->setFocus();
}

bool APRIAZ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_year)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed != QLatin1String("\b") && !(typed.size() == 1 && typed[0].isDigit())
            && typed[0].isPrint()) {
            Beep();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut
               && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        const int year = TypedYearValue(m_year->text());
        if (year != 0 && (year < FirstListedYear || year > LastListedYear)) {
            Beep();
            focusLater(m_year);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void APRIAZ::create()
{
    const NewCompanyOutcome outcome =
        CreateNewCompany({m_fields.name->text(), m_fields.address->text(), m_fields.town->text(),
                          m_fields.vatNumber->text(), m_year->text()},
                         [] { ShowHourglassPointer(); });
    ShowArrowPointer();
    switch (outcome) {
    case NewCompanyOutcome::Created: close(); break;
    case NewCompanyOutcome::YearRefused: focusLater(m_year); break;
    case NewCompanyOutcome::NameMissing: focusLater(m_fields.name); break;
    default: break;
    }
}
