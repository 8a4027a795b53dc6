/*
 * Shows the counters of nine registers as a table and stores the numbers the user edits. The
 * constructor reads them into m_loaded, which stays as the baseline for comparison. Unlock opens
 * the number fields, and Confirm collects the differences from the baseline and passes them to
 * StoreRegisterCounters. If some counters moved meanwhile, Confirm refreshes both the baseline and
 * the fields, so the next "OK" compares with current values. The printed months and the journal
 * date are display only.
 */
#include "yearend/windows/PROGRES.h"

#include "core/dates/DateForms.h"
#include "core/dates/ItalianNames.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/NumericEdit.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QColor LockedGrey(224, 224, 224);
constexpr int RowTop = 600;
constexpr int RowStep = 360;
// The heading is set in a fixed-pitch font: each value stands under its heading word, at the
// word's character column (a character of the 9-point font is 108 twips wide).
constexpr double Left = 240;
constexpr double CharWidth = 108;
// Converts a character position in the heading into twips: column(12) is 240 + 12 * 108 = 1536,
// where the protocol fields begin.
constexpr double column(int characters) { return Left + characters * CharWidth; }

// The month a printed-month counter's text names, or nothing.
QString monthName(const QString& text)
{
    // toInt() gives 0 for an empty or non-numeric text, which falls outside 1 to 12 and so shows
    // nothing. "03" gives 3 and picks element 2 of the names.
    const int month = text.toInt();
    return month >= 1 && month <= 12 ? QString::fromUtf8(ItalianMonthNames[month - 1]) : QString();
}

void greyLabel(QLabel* label)
{
    // A label does not normally paint its own background, so without this the grey set in the
    // palette would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, LockedGrey);
    label->setPalette(palette);
}

// The limits keep a value between 0 and 99999, so Confirm can narrow it to 32 bits without loss.
NumericEdit* numberField(QWidget* parent, const char* name, int index, int left, int top)
{
    auto* field = MakeArrayControlAt<NumericEdit>(parent, name, index, {double(left), double(top), 9 * CharWidth, 285});
    field->setDecimals(0);
    field->setIntegerDigits(5);
    field->setNegativeAllowed(false);
    field->setMaximum(99999);
    return field;
}

} // namespace

PROGRES::PROGRES()
{
    const QFont fixed = DesignFont(QStringLiteral("Courier New"), 9);
    Label1 = MakeControlAt<QLabel>(this, "Label1", {Left, 240, column(104) - Left, 255},
                                   QStringLiteral("Registro    N.protoc.   N.corrisp.         Iva acquisti                Iva vendite       Giornale cont."));
    Label1->setFont(fixed);
    Label2 = MakeControlAt<QLabel>(this, "Label2", {column(89), RowTop, 11 * CharWidth, 285});
    // n is the register's number and i its place in the arrays. Row 9 stands at 600 + 8 * 360 =
    // 3480. Label3 takes control index n - 1, while the other controls take n.
    for (int n = 1; n <= 9; ++n) {
        const std::size_t i = std::size_t(n - 1);
        const double top = RowTop + (n - 1) * RowStep;
        Label3[i] = MakeArrayControlAt<QLabel>(this, "Label3", n - 1, {column(3), top, 480, 285}, QString::number(n));
        nprot[i] = numberField(this, "nprot", n, int(column(12)), int(top));
        Ncorr[i] = numberField(this, "Ncorr", n, int(column(24)), int(top));
        ria[i] = MakeArrayControlAt<QLabel>(this, "ria", n, {column(43), top, 12 * CharWidth, 285});
        riv[i] = MakeArrayControlAt<QLabel>(this, "riv", n, {column(71), top, 12 * CharWidth, 285});
        for (QWidget* control : {static_cast<QWidget*>(nprot[i]), static_cast<QWidget*>(Ncorr[i]),
                                 static_cast<QWidget*>(ria[i]), static_cast<QWidget*>(riv[i])})
            control->setFont(fixed);
        greyLabel(ria[i]);
        greyLabel(riv[i]);
    }
    Label2->setFont(fixed);
    greyLabel(Label2);
    // Leaves 240 twips below the nine rows: 600 + 9 * 360 + 240 = 4080.
    const double buttonsTop = RowTop + 9 * RowStep + 240;
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {column(40), buttonsTop, 1335, 375}, QStringLiteral("&Variazione"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {column(56), buttonsTop, 1335, 375}, QStringLiteral("OK"));
    connect(Command1, &QPushButton::clicked, this, &PROGRES::Unlock);
    connect(command2, &QPushButton::clicked, this, &PROGRES::Confirm);

    setLocked(true);
    m_loaded = ReadRegisterCounters();
    const QString printed = YmdToDate(m_loaded.journalBookPrinted);
    // A date whose parts are blank comes out as bare slashes; the label is then left empty.
    Label2->setText(printed.trimmed() == QLatin1String("//") ? QString() : printed);
    for (std::size_t i = 0; i < 9; ++i) {
        Ncorr[i]->setEditNumericValue(m_loaded.takings[i]);
        nprot[i]->setEditNumericValue(m_loaded.protocol[i]);
        ria[i]->setText(monthName(m_loaded.purchasePrinted[i]));
        riv[i]->setText(monthName(m_loaded.salesPrinted[i]));
    }
    applyDesign(FixedDialogDesign(QStringLiteral("Progressivi contabili"), WindowPlace::MainArea,
                                  {0, 0, column(104) + Left, buttonsTop + 615}));
}

void PROGRES::setLocked(bool locked)
{
    for (std::size_t i = 0; i < 9; ++i) {
        for (NumericEdit* field : {nprot[i], Ncorr[i]}) {
            field->setReadOnly(locked);
            QPalette palette = field->palette();
            // Unlocking takes the base colour from a default-constructed palette, because the
            // field's own palette already holds the grey.
            palette.setColor(QPalette::Base, locked ? LockedGrey : QPalette().color(QPalette::Base));
            field->setPalette(palette);
        }
    }
}

void PROGRES::Unlock()
{
    setLocked(false);
    // The disabled button doubles as the mark that the numbers are unlocked: Confirm reads it to
    // tell viewing from editing.
    Command1->setEnabled(false);
    command2->setFocus();
}

void PROGRES::Confirm()
{
    // "Variazione" was not pressed, so the fields are still read-only and there is nothing to
    // compare.
    if (Command1->isEnabled()) {
        close();
        return;
    }
    std::vector<RegisterCounterChange> changes;
    const auto changed = [&](const char* prefix, std::array<std::int32_t, 9>& loaded, std::array<NumericEdit*, 9>& fields) {
        for (std::size_t i = 0; i < 9; ++i) {
            // Only differences from the baseline are collected. If register 3 had protocol 120 and
            // the field now says 125, the entry is {"prot3", 120, 125}; a number changed and then
            // put back adds nothing.
            const auto wanted = std::int32_t(fields[i]->EditNumericValue());
            if (wanted != loaded[i])
                changes.push_back({QLatin1String(prefix) + QString::number(i + 1), loaded[i], wanted});
        }
    };
    changed("co", m_loaded.takings, Ncorr);
    changed("prot", m_loaded.protocol, nprot);
    if (changes.empty()) {
        close();
        return;
    }
    const RegisterCountersStored result = StoreRegisterCounters(changes);
    if (result.stored) {
        close();
        return;
    }
    // Numbers another copy gave out meanwhile are shown as they stand now; the window stays open.
    for (const auto& [counter, now] : result.moved) {
        // The last character is the register's digit, so "prot3" leads to element 2. Setting the
        // baseline together with the field matters: with 120 loaded, 125 typed and 122 now stored,
        // both become 122, and a further "OK" sees no change unless the user types again. Edits to
        // counters that did not move stay in their fields and are collected again.
        const bool protocol = counter.startsWith(QLatin1String("prot"));
        const std::size_t i = std::size_t(counter.right(1).toInt() - 1);
        (protocol ? m_loaded.protocol : m_loaded.takings)[i] = now;
        (protocol ? nprot : Ncorr)[i]->setEditNumericValue(now);
        ShowMessage((protocol ? QStringLiteral("Il numero di protocollo del registro Iva %1") : QStringLiteral("Il numero dei corrispettivi del registro Iva %1"))
                            .arg(i + 1)
                        + QStringLiteral(" è stato variato da un'altra postazione e ora vale %1. Controllare e confermare di nuovo.")
                              .arg(now),
                    48, QStringLiteral("Errore"));
    }
}
