/*
 * Registers, shows and deletes payment terms. The list holds the descriptions; clicking one reads
 * its record and sets the options from it, while inserting goes the other way, from the options to
 * a record through typedTerm. Positions in the button arrays are tied to the stored numbers, so
 * the reading and the writing side must change together. Two layouts share the controls and differ
 * in their grouping and background.
 */
#include "parties/windows/REGPAG.h"

#include "accounts/Refusal.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "parties/PaymentTermsTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <initializer_list>

namespace {

// Stored due day for each giorno button, in the same order: index 2, "al 15", stores 15. The ends
// are special: 0 stands for the invoice date and 30 for the end of the month.
constexpr std::array<std::int16_t, 5> DueDays{0, 10, 15, 20, 30};
// The four option groups stand side by side: kind, instalments, first instalment, due day.
constexpr std::array<double, 4> ColumnWidths{1980, 1020, 1200, 1500};
constexpr double GroupTop = 840;
constexpr double GroupHeight = 1860;
// Left edge, in twips, of everything beside the list, which ends at 2880.
constexpr double RightPart = 3060;

double columnLeft(int column)
{
    // Adds up the widths of the columns before this one, with a gap of 60 after each: column 2
    // starts at 3060 + 1980 + 60 + 1020 + 60 = 6180.
    double left = RightPart;
    for (int i = 0; i < column; ++i)
        left += ColumnWidths[std::size_t(i)] + 60;
    return left;
}

int checkedIndex(const std::array<QRadioButton*, 5>& options)
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return int(i);
    }
    // With nothing checked the first option counts. The button groups are exclusive, so at most
    // one is found.
    return 0;
}

} // namespace

REGPAG::REGPAG(Layout layout) : m_layout(layout)
{
    // The controls come first, as filling needs List1.
    buildControls();
    fillList();
    WindowDesign design = FixedDialogDesign(QStringLiteral("Registrazione condizioni pagamento"), WindowPlace::MainArea, {0, 0, 9240, 5640});
    if (layout == Layout::Frames)
        design.background = palette().color(QPalette::Window);
    applyDesign(design);
}

// A frame in REGPAG2; in REGPAG the window itself, with the group's picture at the column's top.
QWidget* REGPAG::groupParent(int group, const char* frameName, const char* caption, const TwipsRect& place)
{
    // The widget returned becomes the options' parent and so decides what their coordinates are
    // measured from: the frame's corner here, the window's corner in the other layout.
    if (m_layout == Layout::Frames) {
        auto* frame = MakeControlAt<QGroupBox>(this, frameName, place, QString::fromUtf8(caption));
        return frame;
    }
    static constexpr const char* Pictures[] = {"Image1", "Image2", "Image3", "Image4"};
    static constexpr QStyle::StandardPixmap Icons[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView,
                                                        QStyle::SP_ArrowForward, QStyle::SP_FileDialogInfoView};
    // `group` is the column number, 0 to 3, and indexes both tables. The caption survives as the
    // picture's tooltip.
    auto* picture = MakeControlAt<QLabel>(this, Pictures[group], {place.left, place.top, 300, 300});
    picture->setPixmap(style()->standardIcon(Icons[group]).pixmap(16, 16));
    picture->setToolTip(QString::fromUtf8(caption));
    return this;
}

void REGPAG::buildControls()
{
    List1 = MakeControlAt<ListControl>(this, "List1", {120, 120, 2760, 5400});
    Label1 = MakeControlAt<QLabel>(this, "Label1", {RightPart, 120, 1200, 240}, QStringLiteral("Descrizione"));
    text1 = MakeControlAt<EditField>(this, "text1", {RightPart, 360, 4200, 300});
    text1->setMaxLength(30);
    Label1->setBuddy(text1);

    // Option i of a column stands at `top` + 240 i inside its frame, or below the picture.
    const bool frames = m_layout == Layout::Frames;
    // Rows are 270 apart. In a frame the fifth starts at 300 + 4 x 270 = 1380 and ends at 1635,
    // inside the height of 1860; in the window it starts at 1200 + 1080 = 2280 and ends above the
    // check boxes at 2880.
    const double firstTop = frames ? 300 : GroupTop + 360;
    auto option = [&](QWidget* parent, QButtonGroup* group, const char* name, int row, int column, const char* caption) {
        const double left = frames ? 120 : columnLeft(column);
        auto* button = MakeControlAt<OptionButton>(parent, name, {left, firstTop + 270.0 * row, ColumnWidths[std::size_t(column)] - 180, 255}, QString::fromUtf8(caption));
        // The button group makes the column exclusive by itself. In the layout with pictures all
        // seventeen options share the window as parent, and without groups Qt would let only one
        // of them be checked.
        group->addButton(button, row);
        return button;
    };
    // Gives back the parent and the new button group together, since each option needs both.
    auto makeGroup = [&](int column, const char* frameName, const char* caption) {
        QWidget* parent = groupParent(column, frameName, caption, {columnLeft(column), GroupTop, ColumnWidths[std::size_t(column)], GroupHeight});
        return std::pair{parent, new QButtonGroup(this)};
    };

    auto [kindParent, kinds] = makeGroup(0, "Frame1", "Tipo");
    tipord = option(kindParent, kinds, "tipord", 0, 0, "Rimessa diretta");
    tiporb = option(kindParent, kinds, "tiporb", 1, 0, "Ricevuta bancaria");

    auto [rateParent, rates] = makeGroup(1, "Frame2", "Numero rate");
    static constexpr const char* RateNames[] = {"rate0", "rate1", "rate2", "rate3", "rate4"};
    static constexpr const char* RateCaptions[] = {"a vista", "1", "2", "3", "4"};
    // The row equals the number of instalments, so index 0 is "a vista" and index 3 is three
    // instalments; typedTerm stores the index as it is.
    for (int i = 0; i < 5; ++i)
        rate[std::size_t(i)] = option(rateParent, rates, RateNames[i], i, 1, RateCaptions[i]);

    auto [firstParent, firsts] = makeGroup(2, "Frame3", "Prima rata");
    static constexpr const char* FirstNames[] = {"salto30", "salto60", "salto90", "salto120", "salto150"};
    static constexpr const char* FirstCaptions[] = {"30 gg.", "60 gg.", "90 gg.", "120 gg.", "150 gg."};
    for (int i = 0; i < 5; ++i)
        salto[std::size_t(i)] = option(firstParent, firsts, FirstNames[i], i, 2, FirstCaptions[i]);

    auto [dayParent, days] = makeGroup(3, "Frame4", "Giorno scadenza");
    static constexpr const char* DayNames[] = {"giornodf", "giorno10", "giorno15", "giorno20", "giornofm"};
    static constexpr const char* DayCaptions[] = {"data fattura", "al 10", "al 15", "al 20", "fine mese"};
    for (int i = 0; i < 5; ++i)
        giorno[std::size_t(i)] = option(dayParent, days, DayNames[i], i, 3, DayCaptions[i]);

    // The window starts with a complete term: direct remittance, one instalment, after 30 days, on
    // the day of the invoice date.
    tipord->setChecked(true);
    rate[1]->setChecked(true);
    salto[0]->setChecked(true);
    giorno[0]->setChecked(true);

    // Check boxes can be combined freely, so the rule that at most one of these three August
    // conditions holds is enforced by insertTerm.
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {RightPart, 2880, 2760, 255}, QStringLiteral("Agosto a fine mese"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {RightPart, 3180, 2760, 255}, QStringLiteral("Salta mese Agosto"));
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {RightPart, 3480, 4200, 255}, QStringLiteral("Agosto e Dicembre al 15 successivo"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {RightPart, 3960, 3300, 255}, QStringLiteral("Solo descrizione senza registrazione"));
    Label2 = MakeControlAt<QLabel>(this, "Label2", {RightPart + 3300, 3960, 1800, 255}, QStringLiteral(" nello scadenzario"));

    command1 = MakeControlAt<QPushButton>(this, "command1", {RightPart, 4860, 1500, 405}, QStringLiteral("&Inserisci"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {RightPart + 1980, 4860, 1500, 405}, QStringLiteral("&Elimina"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {RightPart + 3960, 4860, 1500, 405}, QStringLiteral("&Annulla"));

    connect(text1, &EditField::EditKeyPress, this, [](int& keyAscii) {
        if (keyAscii == '&') {
            keyAscii = 0;
            Beep();
        }
    });
    connect(List1, &QListWidget::itemClicked, this, &REGPAG::showChosenTerm);
    // Qt sends clicked for the user's action but not for setChecked, so showChosenTerm has to
    // arrange an at-sight term itself.
    connect(rate[0], &QAbstractButton::clicked, this, [this] { atSight(true); });
    for (std::size_t i = 1; i < rate.size(); ++i)
        connect(rate[i], &QAbstractButton::clicked, this, [this] { atSight(false); });
    connect(Check3, &QAbstractButton::clicked, this, &REGPAG::descriptionOnly);
    connect(command1, &QPushButton::clicked, this, &REGPAG::insertTerm);
    connect(Command2, &QPushButton::clicked, this, &REGPAG::deleteTerm);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void REGPAG::fillList()
{
    // The update pair brackets the clearing and refilling as one change of the list.
    List1->ListBeginUpdate();
    List1->ListClear();
    for (const QString& description : PaymentTermDescriptions())
        List1->ListAddItem(description);
    List1->ListEndUpdate();
}

// "a vista" leaves no first instalment nor due day but the document's own.
void REGPAG::atSight(bool selected)
{
    // The invoice date is checked before the other days are disabled, so no disabled day stays
    // selected.
    if (selected)
        giorno[0]->setChecked(true);
    enableDatedRules(!selected);
}

void REGPAG::enableDatedRules(bool enabled)
{
    for (QRadioButton* option : salto)
        option->setEnabled(enabled);
    // Starts at 1 because the first due day, the invoice date, is the one that remains valid at
    // sight.
    for (std::size_t i = 1; i < giorno.size(); ++i)
        giorno[i]->setEnabled(enabled);
}

void REGPAG::enableRules(bool enabled)
{
    // The description and Check3 are left out on purpose of the switch: they must stay usable so
    // that a description-only term can be typed and the choice undone.
    for (QWidget* control : std::initializer_list<QWidget*>{Check1, Check2, Check4, tipord, tiporb})
        control->setEnabled(enabled);
    // The three arrays have the same type, five buttons each, which lets one loop visit them by
    // pointer.
    for (const auto* group : {&rate, &salto, &giorno}) {
        for (QRadioButton* option : *group)
            option->setEnabled(enabled);
    }
}

void REGPAG::descriptionOnly()
{
    enableRules(!Check3->isChecked());
    // The description is all that is left to type, so the focus goes there.
    if (Check3->isChecked())
        text1->setFocus();
}

void REGPAG::showChosenTerm()
{
    const int chosen = List1->ListSelectedIndex();
    if (chosen < 0)
        return;
    // A term deleted meanwhile by another copy leaves the controls as they are.
    const std::optional<PaymentTermsRecord> term = ReadPaymentTerm(List1->ListItemText(chosen));
    if (!term)
        return;
    text1->setText(term->Description);
    // An empty kind is the mark of a description-only term; typedTerm leaves it empty in that
    // case.
    const bool onlyDescription = term->Kind.isEmpty();
    if (Check3->isChecked() != onlyDescription) {
        // setChecked does not send clicked, so the handler is called directly. It runs only when
        // the state changes.
        Check3->setChecked(onlyDescription);
        descriptionOnly();
    }
    enableRules(!onlyDescription);
    if (term->Kind == QLatin1String("rd"))
        tipord->setChecked(true);
    else if (term->Kind == QLatin1String("rb"))
        tiporb->setChecked(true);
    // A number outside the range leaves the checked button as it was, and keeps the array index
    // within bounds.
    if (term->Instalments >= 0 && term->Instalments <= 4)
        rate[std::size_t(term->Instalments)]->setChecked(true);
    // Stored from 1, counted in steps of 30 days: 1 is "30 gg." at index 0 and 5 is "150 gg." at
    // index 4. The 0 of an at-sight term changes nothing here.
    if (term->FirstInstalment >= 1 && term->FirstInstalment <= 5)
        salto[std::size_t(term->FirstInstalment - 1)]->setChecked(true);
    // The day is searched by value, so 20 finds index 3; a value not in DueDays selects no other
    // button.
    if (const auto day = std::find(DueDays.begin(), DueDays.end(), term->DueDay); day != DueDays.end())
        giorno[std::size_t(day - DueDays.begin())]->setChecked(true);
    // Two boxes share one number, 1 for the end of the month and 2 for the 15th following; another
    // value clears both.
    Check1->setChecked(term->AugustRule == 1);
    Check4->setChecked(term->AugustRule == 2);
    Check2->setChecked(term->SkipAugust == 1);
    if (rate[0]->isChecked()) {
        enableDatedRules(false);
        giorno[0]->setChecked(true);
    } else {
        enableDatedRules(true);
    }
}

PaymentTermsRecord REGPAG::typedTerm() const
{
    PaymentTermsRecord term;
    term.Description = text1->text();
    // The remaining members keep their defaults, and the empty kind is what showChosenTerm later
    // recognises.
    if (Check3->isChecked())
        return term;
    term.Kind = tipord->isChecked() ? QStringLiteral("rd") : QStringLiteral("rb");
    term.Instalments = std::int16_t(checkedIndex(rate));
    // Adds 1 to the index, the reverse of showChosenTerm: "90 gg." at index 2 is stored as 3. At
    // sight there is no first instalment, and 0 is stored.
    term.FirstInstalment = term.Instalments == 0 ? 0 : std::int16_t(checkedIndex(salto) + 1);
    term.DueDay = DueDays[std::size_t(checkedIndex(giorno))];
    // One number can hold one rule, so Check4 would win over Check1; insertTerm has already
    // refused the two together.
    term.AugustRule = Check4->isChecked() ? 2 : Check1->isChecked() ? 1 : 0;
    term.SkipAugust = Check2->isChecked() ? 1 : 0;
    return term;
}

// Checks run from the description to the options, and nothing is stored until all have passed. A
// refused description gets the focus back with its text still there to correct.
void REGPAG::insertTerm()
{
    const QString description = text1->text();
    auto refuseDescription = [this](const char* text) {
        RefuseInput(QString::fromUtf8(text));
        text1->setFocus();
    };
    if (description.isEmpty())
        return refuseDescription("Non è stata inserita la descrizione");
    if (PaymentTermDescriptionTaken(description))
        return refuseDescription("Descrizione già registrata");
    // Each checked box counts 1, so a sum of 2 or 3 is a conflict, while none or one is accepted.
    if (int(Check1->isChecked()) + int(Check2->isChecked()) + int(Check4->isChecked()) > 1) {
        Beep();
        ShowMessage(QStringLiteral("Per il mese di Agosto può essere selezionata solo una condizione"), MessageStyle::Exclamation, QString());
        return;
    }
    // The description can be taken between the check above and this call, for instance by another
    // copy of the program, so the insertion reports it too and gets the same message.
    switch (InsertPaymentTerm(typedTerm())) {
    case PaymentTermInsertion::DescriptionTaken: return refuseDescription("Descrizione già registrata");
    case PaymentTermInsertion::Failed: return;  // reported; what was typed stays for another try
    case PaymentTermInsertion::Stored: break;
    }
    // The new line goes to the end without reading the list again, so it can stand out of order
    // until the next fillList.
    List1->ListAddItem(description);
    // The term just inserted is the one the options show, and the one "&Elimina" would delete.
    List1->setListSelectedIndex(List1->ListCount() - 1);
    // The options stay as they are, ready for a similar term; an empty description prevents the
    // same one from being inserted twice by repeating the command.
    text1->clear();
    text1->setFocus();
}

void REGPAG::deleteTerm()
{
    const int chosen = List1->ListSelectedIndex();
    // The selected line decides what is deleted, not the text in the description field.
    if (chosen < 0) {
        RefuseInput(QStringLiteral("Non è stato selezionato nessun pagamento"));
        return;
    }
    DeletePaymentTerm(List1->ListItemText(chosen));
    // Reading the terms again makes the list follow what is stored, including changes made
    // elsewhere, and restores the order after insertions.
    fillList();
    text1->clear();
}
