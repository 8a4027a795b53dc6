#include "company/windows/APRIAZ.h"

#include "company/NewCompany.h"
#include "company/windows/CompanyFields.h"
#include "core/ScreenPointer.h"
#include "core/dates/Today.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/focus/LeaveField.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Leaving the year field for another field warns of a year beyond the usual range: a beep, the
// focus back in the year. It is no rule: the creation takes years up to 2050, and refuses the
// others in its own words.
constexpr int FirstListedYear = 1990;
constexpr int LastListedYear = 2030;

void focusLater(QWidget* field)
{
    QTimer::singleShot(0, field, qOverload<>(&QWidget::setFocus));
}

} // namespace

APRIAZ::APRIAZ()
{
    auto* layout = new QGridLayout(this);
    m_fields = AddCompanyDataFields(this, layout);
    text5 = AddCompanyField(this, layout, QStringLiteral("Anno contabile:"), "text5", 4);
    QPushButton* ok = AddOkAndCancel(this, layout);

    text5->setText(QString::number(Today().year()));
    text5->installEventFilter(this);
    onLeave(text5, nullptr, [this] { warnOfUnusualYear(); });
    connect(ok, &QPushButton::clicked, this, &APRIAZ::create);
    applyDesign({.title = QStringLiteral("Apertura archivi nuova azienda")});
    m_fields.text1->setFocus();
}

// The year takes digits only.
bool APRIAZ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text5 && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed != QLatin1String("\b") && !(typed.size() == 1 && typed[0].isDigit())
            && typed[0].isPrint()) {
            Beep();
            return true;
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

void APRIAZ::warnOfUnusualYear()
{
    const int year = TypedYearValue(text5->text());
    if (year != 0 && (year < FirstListedYear || year > LastListedYear)) {
        Beep();
        focusLater(text5);
    }
}

void APRIAZ::create()
{
    const CompanyDataInput data = m_fields.typed();
    const NewCompanyOutcome outcome = CreateNewCompany(
        {data.name, data.address, data.town, data.vatNumber, text5->text()}, [] { ShowHourglassPointer(); });
    ShowArrowPointer();
    switch (outcome) {
    case NewCompanyOutcome::Created: close(); break;
    case NewCompanyOutcome::YearRefused: focusLater(text5); break;
    case NewCompanyOutcome::NameMissing: focusLater(m_fields.text1); break;
    default: break;
    }
}
