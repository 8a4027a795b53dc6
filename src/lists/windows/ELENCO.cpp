/*
 * Builds a tabbed window that gathers the yearly customer and supplier lists, lets the user
 * correct them and writes them to a file. The VAT combos and a page's tax code box feed gather(),
 * which replaces the rows of that page. Those rows are what the list control, the summary, the
 * sheet copy and the file are all made from, so a change to them has to be followed by showRows()
 * and refreshListSummary(). Both list pages run the same code, told apart by the ListPage they are
 * given.
 */
#include "lists/windows/ELENCO.h"

#include "core/dates/DateValidation.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/records/ParameterRecord.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/text/ListText.h"
#include "core/vatnumber/VatNumber.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/ClosingButtons.h"
#include "core/windows/focus/FieldRules.h"
#include "journal/windows/DigitsOnly.h"
#include "lists/windows/AnnualListSheetCopy.h"
#include "lists/AnnualListTexts.h"
#include "lists/InvoiceDetail.h"
#include "lists/ListSummary.h"
#include "lists/TelematicListFile.h"
#include "lists/YearlyGathering.h"
#include "lists/windows/PathLabel.h"
#include "shell/windows/TabControlLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int YesAnswer = 6;
// The height in twips shared by the one-line fields and the VAT combos: at 1440 twips an inch and
// 96 pixels an inch, 315 makes 21 pixels.
constexpr double Field = 315;

const QString DateMask = QStringLiteral("%%/%%/%%%%");
// What a field under DateMask holds while nothing is typed. It must match the mask place for
// place, or the check on leaving a date would take a blank one for a wrong date.
const QString BlankDate = QStringLiteral("__/__/____");

const QString WithoutTaxCodeCaption = QStringLiteral("Non inserire il c.f. (Dato obbligatorio a partire dall'anno di riferimento 2008)");

// Delete empties a VAT choice; every other key is the combo's own.
class ClearOnDelete : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            // The cast relies on the filter being installed on combos only, as vatCombo() does.
            auto* combo = static_cast<QComboBox*>(watched);
            // Index -1 empties a plain pick list; the edit text matters only for an editable
            // combo. Returning true then keeps the key from the combo itself.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            return true;
        }
        return false;
    }
};

QComboBox* vatCombo(QWidget* page, const QString& name, const TwipsRect& place, const OfferedVatCodes& offered)
{
    auto* combo = MakeControlAt<QComboBox>(page, name.toLatin1().constData(), place);
    combo->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // Empty places among the offered codes are skipped, so the list shows no blank line; a choice
    // is emptied with the Delete key instead.
    for (const QString& code : offered)
        if (!code.isEmpty())
            combo->addItem(code);
    // Qt selects the first item added to an empty combo. Without this line, which must come after
    // the filling, every combo would start with the first code chosen and be counted.
    combo->setCurrentIndex(-1);
    // The combo is the filter's parent and deletes it.
    combo->installEventFilter(new ClearOnDelete(combo));
    return combo;
}

} // namespace

ELENCO::ELENCO()
{
    // Read before the pages are built, because buildVatPage() fills its combos from it. The same
    // codes later go with each gathering, for the check against a code chosen twice.
    m_offered = ReadOfferedVatCodes();
    TabPro1 = MakeControlAt<QTabWidget>(this, "TabPro1", {60, 60, 11640, 6480});

    TabPro1->addTab(buildDeclarantPage(), QStringLiteral("Dati contribuente"));
    TabPro1->addTab(buildVatPage(), QStringLiteral("Parametri Iva"));
    TabPro1->addTab(buildListPage(m_customers, "command2", "Check1", "command4", "List1", "Label3", "command5"),
                    QStringLiteral("Elenco clienti"));
    TabPro1->addTab(buildListPage(m_suppliers, "command10", "Fcheck1", "command12", "Flist1", "Flabel3", "command14"),
                    QStringLiteral("Elenco fornitori"));
    TabPro1->addTab(buildSummaryPage(), QStringLiteral("Dati riepilogativi"));

    auto* file = new QWidget;
    Label5 = MakeControlAt<PathLabel>(file, "Label5", {240, 240, 11160, 720});
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden until refreshFilePathLabel() finds a tax code to build the path from.
    Label5->hide();
    auto* Command50 = MakeControlAt<QPushButton>(file, "Command50", {240, 960, 2400, 405}, QStringLiteral("Generazione file"));
    // Fields and rows are read at the click, so the file takes in every removal and correction
    // made until then.
    connect(Command50, &QPushButton::clicked, this,
            [this] { WriteTelematicListFile(declarantData(), m_customers.rows, m_suppliers.rows); });
    TabPro1->addTab(file, QStringLiteral("Generazione file"));

    auto* help = new QWidget;
    auto* Text1ww = MakeControlAt<QPlainTextEdit>(help, "Text1ww", {120, 120, 11400, 5880});
    Text1ww->setPlainText(AnnualListHelpText());
    Text1ww->setReadOnly(true);
    Text1ww->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TabPro1->addTab(help, QStringLiteral("Guida"));
    // The window opens on the guide, the seventh tab counted from 0. A tab added or moved before
    // it changes this number.
    TabPro1->setCurrentIndex(6);
    applyTabColour();

    auto* command1 = MakeControlAt<QPushButton>(this, "command1", {10260, 6600, 1440, 405}, QStringLiteral("Chiudi"));
    // The window closes at any moment, whatever its fields hold.
    ClosesWithoutSaving(command1);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    auto* command51 = MakeControlAt<QPushButton>(this, "command51", {120, 6600, 1440, 405}, QStringLiteral("Apri"));
    // The saved work replaces what the fields hold: none of them is read.
    ConfirmReads(command51, {});
    connect(command51, &QPushButton::clicked, this, &ELENCO::openSavedWork);
    auto* command52 = MakeControlAt<QPushButton>(this, "command52", {1680, 6600, 1440, 405}, QStringLiteral("Salva"));
    connect(command52, &QPushButton::clicked, this, &ELENCO::saveWork);
    // The width of 11760 is that of the tab control, 11640, with a margin of 60 on either side.
    applyDesign(FixedDialogDesign(QStringLiteral("Elenco clienti e fornitori"), WindowPlace::MainArea, {0, 0, 11760, 7080}));
}

// The pages take the dialog picture as every tab control does; the second background style gives
// this window's tabs a blue of their own.
void ELENCO::applyTabColour()
{
    // Comes first, because the palette below is read back from the control: only the two blue
    // roles then differ from the common look.
    ApplyTabControlLook(TabPro1);
    if (ParameterArchive.Read.DialogBackgroundOption == 2.0) {
        QPalette palette = TabPro1->palette();
        palette.setColor(QPalette::Window, QColor(189, 211, 255));
        palette.setColor(QPalette::Button, QColor(189, 211, 255));
        TabPro1->setPalette(palette);
    }
}

QWidget* ELENCO::buildDeclarantPage()
{
    auto* page = new QWidget;
    const auto caption = [page](const char* name, const TwipsRect& place, const char* text) {
        return MakeControlAt<QLabel>(page, name, place, QString::fromUtf8(text));
    };
    const auto field = [page](const char* name, const TwipsRect& place, int maxLength) {
        auto* edit = MakeControlAt<MaskedEdit>(page, name, place);
        edit->setMaxLength(maxLength);
        edit->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
        return edit;
    };
    // Fields are made in the order the Tab key visits them; the labels take no focus.
    constexpr double Left = 2880, Right = 7800, Line = 375, Block = 1320, Courier = 120;
    // The numbers that close these calls are the greatest lengths in characters, while the places
    // are in twips.
    text1 = field("text1", {Left, 600, 2160, Field}, 16);
    text2 = field("text2", {Left, 600 + Line, 1560, Field}, 11);
    text500 = field("text500", {Left, Block, 3000, Field}, 26);
    text501 = field("text501", {Right, Block, 3120, Field}, 25);
    text502 = field("text502", {Left, Block + Line, 1440, Field}, 10);
    // This date has its mask from the start, so a blank one reads as BlankDate and not as an empty
    // text.
    text502->setEditMask(DateMask);
    text503 = field("text503", {Right, Block + Line, 11400 - Right, Field}, 40);
    text504 = field("text504", {Left, Block + 2 * Line, 480, Field}, 2);
    Combo500 = MakeControlAt<QComboBox>(page, "Combo500", {Right, Block + 2 * Line, 720, Field});
    Combo500->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // These three fields stand on the same rows as the natural person's fields above, so the two
    // blocks must never be visible together.
    text3 = field("text3", {Left, Block, 11400 - Left, Field}, 70);
    // Forty characters of 120 twips and 240 for the frame make a width of 5040.
    text4 = field("text4", {Left, Block + Line, 40 * Courier + 240, Field}, 40);
    text5 = field("text5", {Left, Block + 2 * Line, 480, Field}, 2);
    constexpr double Lower = 2580, Wide = 5040;
    text6 = field("text6", {Wide, Lower, 2160, Field}, 16);
    text7 = field("text7", {Wide, Lower + 840, 2160, Field}, 16);
    text8 = field("text8", {Wide, Lower + 1320, 840, Field}, 5);
    combo2 = MakeControlAt<QComboBox>(page, "combo2", {Wide, Lower + 1800, 6360, Field});
    combo2->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    text9 = field("text9", {Wide, Lower + 2280, 1440, Field}, 10);
    text10 = field("text10", {Left, 120, 720, Field}, 4);
    // The lists are gathered for CurrentYear, whatever stands here. A year typed by hand would
    // reach only the declarant's data and the file path.
    text10->setReadOnly(true);
    QPalette grey = text10->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    text10->setPalette(grey);
    Check500 = MakeControlAt<QCheckBox>(page, "Check500", {Right - 1800, 135, 3600, 285}, QStringLiteral("Selezionare se persona fisica"));

    caption("Label10", {240, 150, 2580, 255}, "Anno di riferimento:");
    caption("Label1", {240, 630, 2580, 255}, "Codice fiscale:");
    caption("Label2", {240, 630 + Line, 2580, 255}, "Partita IVA:");
    constexpr double Beside = Right - 1800;
    // The labels belong to the block as well: a widget missing from this list would stay on the
    // page and overlap the company's fields when the block is hidden.
    m_naturalPersonBlock = {text500, text501, text502, text503, text504, Combo500,
                            caption("Label500", {240, Block + 30, 2580, 255}, "Cognome:"),
                            caption("Label501", {Beside, Block + 30, 1740, 255}, "Nome:"),
                            caption("Label502", {240, Block + Line + 30, 2580, 255}, "Data di nascita:"),
                            caption("Label503", {Beside, Block + Line + 30, 1740, 255}, "Comune di nascita:"),
                            caption("Label504", {240, Block + 2 * Line + 30, 2580, 255}, "Provincia di nascita:"),
                            caption("Label505", {Beside, Block + 2 * Line + 30, 1740, 255}, "Sesso:")};
    m_companyBlock = {text3, text4, text5, caption("Label13", {240, Block + 30, 2580, 255}, "Denominazione:"),
                      caption("Label4", {240, Block + Line + 30, 2580, 255}, "Comune della sede legale:"),
                      caption("Label14", {240, Block + 2 * Line + 30, 2580, 255}, "Provincia della sede legale:")};
    // These captions start 60 twips above their field and are 435 high, which leaves room for a
    // second line beside a field of one line.
    const auto twoLines = [&](const char* name, double top, const char* text) {
        caption(name, {240, top - 60, Wide - 360, 435}, text)->setWordWrap(true);
    };
    twoLines("Label6", Lower, "Codice fiscale del soggetto obbligato (se diverso dal contribuente):");
    caption("Label11", {240, Lower + 480, 6000, 255}, "IMPEGNO ALLA TRASMISSIONE TELEMATICA")
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    twoLines("Label7", Lower + 840, "Codice fiscale dell'intermediario che presenta la dichiarazione:");
    caption("Label8", {240, Lower + 1350, Wide - 360, 255}, "Numero di iscrizione all'albo del C.A.F.:");
    twoLines("Label9", Lower + 1800, "Impegno a trasmettere in via telematica la comunicazione:");
    caption("Label12", {240, Lower + 2310, Wide - 360, 255}, "Data dell'impegno:");

    // The order of the items matters, since declarantData() passes on the index: 0 for the
    // taxpayer, 1 for the sender of the file, -1 while nothing is chosen.
    combo2->addItems({QStringLiteral("Comunicazione predisposta dal contribuente"),
                      QStringLiteral("Comunicazione predisposta da chi effettua l'invio")});
    combo2->setCurrentIndex(-1);
    text10->setText(CurrentYear);
    Combo500->addItems({QStringLiteral("M"), QStringLiteral("F")});
    Combo500->setCurrentIndex(0);
    // The page starts with the company's fields, matching the unticked box. This has to be done by
    // hand, because toggled is emitted only when the state changes.
    for (QWidget* w : m_naturalPersonBlock)
        w->hide();

    // The second argument is a rule that may refuse the leaving, the third an action to run; here
    // there is only an action. The label follows the tax code once the field is left, not at each
    // key.
    onLeave(text1, nullptr, [this] { refreshFilePathLabel(); });
    AcceptDigitsOnly(text2);
    AcceptDigitsOnly(text8);
    // A warning only: the number stays as typed and the focus moves on.
    onLeave(text2, nullptr, [this] { CheckVatNumber(text2->text()); });
    // The commitment date is a plain field until it is first entered; the mask then stays with it,
    // so coming back never empties a date already typed.
    onEnter(text9, [this] {
        if (text9->EditMask().isEmpty())
            text9->setEditMask(DateMask);
    });
    // A date left blank is no date given, which the file's own checks tell.
    for (MaskedEdit* date : {text502, text9})
        onLeave(
            date,
            [date]() -> std::optional<Refusal> {
                // Both forms of blank occur: a field without a mask is empty, and one whose mask
                // is set but not filled holds BlankDate.
                const QString typed = date->text();
                if (typed.isEmpty() || typed == BlankDate)
                    return std::nullopt;
                return DateRefusal(typed);
            },
            nullptr);
    // Unlike clicked, toggled is also emitted when the program sets the box, so the visible block
    // follows the box in both cases.
    connect(Check500, &QCheckBox::toggled, this, [this](bool ticked) { switchNaturalPersonBlock(ticked); });
    return page;
}

void ELENCO::switchNaturalPersonBlock(bool naturalPerson)
{
    for (QWidget* w : m_naturalPersonBlock)
        w->setVisible(naturalPerson);
    for (QWidget* w : m_companyBlock)
        w->setVisible(!naturalPerson);
    // The block that goes is emptied; the chosen sex stays.
    if (naturalPerson) {
        // declarantData() reads both blocks whichever is visible, so values left in the hidden one
        // would go along with the data.
        for (MaskedEdit* field : {text3, text4, text5})
            field->clear();
    } else {
        for (MaskedEdit* field : {text500, text501, text503, text504})
            field->clear();
        // Setting the mask again is what empties the birth date: the field goes back to BlankDate
        // with its mask in place, ready for the next tick of the box.
        text502->setEditMask(DateMask);
    }
}

DeclarantData ELENCO::declarantData() const
{
    // Texts are handed over as the fields hold them, without a check: a birth date that was not
    // typed arrives as BlankDate, and the fields of the hidden block arrive blank, apart from the
    // sex.
    return {.TaxCode = text1->text(),
            .VatNumber = text2->text(),
            .Surname = text500->text(),
            .FirstName = text501->text(),
            .BirthDate = text502->text(),
            .BirthTown = text503->text(),
            .BirthProvince = text504->text(),
            .Sex = Combo500->currentText(),
            .CompanyName = text3->text(),
            .SeatTown = text4->text(),
            .SeatProvince = text5->text(),
            .ObligedTaxCode = text6->text(),
            .IntermediaryTaxCode = text7->text(),
            .CafNumber = text8->text(),
            .CommitmentType = combo2->currentIndex(),
            .CommitmentDate = text9->text(),
            .ReferenceYear = text10->text(),
            .IsNaturalPerson = Check500->isChecked()};
}

QWidget* ELENCO::buildVatPage()
{
    auto* page = new QWidget;
    auto* instruction = MakeControlAt<QLabel>(page, "Label20", {240, 120, 11280, 720},
                                              QStringLiteral("Selezionare tutti i codici IVA utilizzati per le operazioni seguenti. Le registrazioni "
                                                             "effettuate con codici non selezionati non saranno incluese nell'elenco clienti/fornitori. "
                                                             "(Per cancellare un codice selezionato: tasto canc)"));
    instruction->setWordWrap(true);
    // Lays out one group: its caption, then as many combos as the array holds, named from 1 up.
    // They stand 720 twips apart and are 690 wide, so the third one starts at 2880 + 2 * 720 =
    // 4320 and a gap of 30 stays between neighbours.
    const auto row = [&](auto& combos, const char* group, const char* caption, double top) {
        MakeControlAt<QLabel>(page, (QStringLiteral("Label") + QLatin1String(group)).toLatin1().constData(), {240, top - 180, 2520, 675},
                              QString::fromUtf8(caption))
            ->setWordWrap(true);
        for (std::size_t n = 0; n < combos.size(); ++n)
            combos[n] = vatCombo(page, ControlArrayName(group, int(n) + 1), {2880 + double(n) * 720, top, 690, Field}, m_offered);
    };
    row(Combo1A, "Combo1A", "Operazioni imponibili:", 1200);
    row(Combo1B, "Combo1B", "Operazioni non imponibili:", 1920);
    row(Combo1C, "Combo1C", "Operazioni esenti:", 2640);
    row(Combo1D, "Combo1D", "Operazioni imponibili con IVA non esposta in fattura:", 3360);
    // This group counts for the suppliers' list only; the gathering of customers does not read it.
    row(Combo1E, "Combo1E", "Operazioni imponibili comprensive dell'imposta afferente:", 4080);
    return page;
}

QWidget* ELENCO::buildListPage(ListPage& page, const char* gather, const char* check, const char* remove, const char* detail,
                               const char* heading, const char* close)
{
    // The page's kind picks the texts and some of the control names, while the other names come in
    // as arguments. The connections below keep a reference to the page, so it must live as long as
    // the window, as the members m_customers and m_suppliers do.
    const bool customers = page.kind == AnnualListKind::Customers;
    auto* widget = new QWidget;
    auto* gatherButton = MakeControlAt<QPushButton>(widget, gather, {120, 120, 1440, 405}, QStringLiteral("Carica dati"));
    page.withoutTaxCode = MakeControlAt<QCheckBox>(widget, check, {1680, 180, 7200, 285}, WithoutTaxCodeCaption);
    // Tax codes come into the list only when this is unticked before the data are loaded; a later
    // change does not touch the rows already there.
    page.withoutTaxCode->setChecked(true);
    page.list = MakeControlAt<ListViewControl>(widget, customers ? "XPLV1" : "FXPLV1", {120, 600, 11400, 4860});
    std::vector<ListViewControl::Column> columns;
    int index = 0;
    for (const ListColumn& c : AnnualListColumns(page.kind)) {
        // The amounts follow the name, the VAT number and the tax code. With five amounts for
        // customers, columns 3 to 7 counted from 0 are aligned right; suppliers have six, which
        // makes it 3 to 8.
        const bool amount = index >= FirstAmountCell && index < FirstAmountCell + AmountCellCount(page.kind);
        columns.push_back({QString::fromUtf8(c.header), (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, c.widthPixels});
        ++index;
    }
    page.list->setColumns(columns);
    // Detail and heading together cover the list exactly: the heading takes 600 to 855, and the
    // detail ends at 855 + 4605 = 5460, as the list does at 600 + 4860.
    page.detail = MakeControlAt<ListControl>(widget, detail, {120, 855, 11400, 4605});
    page.detailHeading = MakeControlAt<QLabel>(widget, heading, {120, 600, 11400, 255},
                                               customers ? CustomerDetailHeading : SupplierDetailHeading);
    for (QWidget* fixedPitch : std::initializer_list<QWidget*>{page.detail, page.detailHeading})
        fixedPitch->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // The heading stands over the list's own header and hides it.
    page.detailHeading->setAutoFillBackground(true);
    auto* removeButton = MakeControlAt<QPushButton>(widget, remove, {2400, 5580, 1800, 405},
                                                    customers ? QStringLiteral("Elimina cliente") : QStringLiteral("Elimina fornitore"));
    auto* manualButton = MakeControlAt<QPushButton>(widget, customers ? "command3" : "command11", {120, 5580, 2160, 405},
                                                    QStringLiteral("Inserimento dati manuale"));
    auto* copyButton = MakeControlAt<QPushButton>(widget, customers ? "XPButton201" : "command13", {4320, 5580, 2400, 405},
                                                  QStringLiteral("Copia nel foglio elettr."));
    page.closeDetail = MakeControlAt<QPushButton>(widget, close, {9000, 120, 2400, 405}, QStringLiteral("Chiudi dettaglio fatture"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{page.detail, page.detailHeading, page.closeDetail})
        hidden->hide();

    // The list's buttons read the VAT choice and the list, no declarant field.
    for (QWidget* button : std::initializer_list<QWidget*>{gatherButton, removeButton, manualButton, copyButton, page.closeDetail})
        ConfirmReads(button, {});
    // Written with this-> because the parameter gather, a control name, hides the method of the
    // same name.
    connect(gatherButton, &QPushButton::clicked, this, [this, &page] { this->gather(page); });
    connect(removeButton, &QPushButton::clicked, this, [this, &page] { removeSelected(page); });
    connect(manualButton, &QPushButton::clicked, this, [this, &page] { addManualRow(page); });
    connect(copyButton, &QPushButton::clicked, this, [&page] { CopyAnnualListToSheet(page.kind, page.rows); });
    connect(page.list, &ListViewControl::ListChoose, this, [this, &page] { showDetail(page); });
    // Closing only hides the three controls, and the list beneath shows again. The old lines stay
    // in the detail until showDetail() clears them.
    connect(page.closeDetail, &QPushButton::clicked, this, [&page] {
        for (QWidget* w : std::initializer_list<QWidget*>{page.detail, page.detailHeading, page.closeDetail})
            w->hide();
    });
    return widget;
}

QWidget* ELENCO::buildSummaryPage()
{
    auto* page = new QWidget;
    // Six captions for customers, then seven for suppliers. Their order is that in which
    // refreshListSummary() fills the fields, so the two must change together.
    const char* const captions[] = {
        "Numero complessivo dei clienti:", "Totale delle operazioni imponibili:",
        "Totale dell'imposta afferente riferita alle operazioni imponibili:", "Totale delle operazioni non imponibili:",
        "Totale delle operazioni esenti:", "Totale delle operazioni imponibili con IVA non esposta in fattura:",
        "Numero complessivo dei fornitori:", "Totale delle operazioni imponibili:",
        "Totale dell'imposta afferente riferita alle operazioni imponibili:",
        ("Totale delle operazioni imponibili comprensive dell'imposta afferente (relativamente ad operazioni registrate senza "
         "separata indicazione dell'imponibile e dell'imposta):"),
        "Totale delle operazioni non imponibili:", "Totale delle operazioni esenti:",
        "Totale delle operazioni imponibili con IVA non esposta in fattura:"};
    MakeControlAt<QLabel>(page, "Label100", {240, 60, 6000, 255}, QStringLiteral("DATI RIEPILOGATIVI CLIENTI"));
    MakeControlAt<QLabel>(page, "Label107", {240, 2700, 6000, 255}, QStringLiteral("DATI RIEPILOGATIVI FORNITORI"));
    // Field 9, the one with the long caption, stands at 3000 + 3 * 375 = 4125, and its caption of
    // 570 ends at 4695. The extra 240 puts field 10 at 4740, clear of it.
    for (int i = 0; i < 13; ++i) {
        // The supplier total of purchases with the VAT included has a caption of two lines.
        const double top = i < 6 ? 360 + i * 375 : 3000 + (i - 6) * 375 + (i > 9 ? 240 : 0);
        const QString number = QString::number(101 + i);
        auto* caption = MakeControlAt<QLabel>(page, ("Label" + number).toLatin1().constData(), {240, top, 8400, i == 9 ? 570.0 : 315.0},
                                              QString::fromUtf8(captions[i]));
        caption->setWordWrap(true);
        summaryFields[std::size_t(i)] = MakeControlAt<NumericEdit>(page, ("text" + number).toLatin1().constData(), {8880, top, 2400, Field});
        // Fields 0 and 6 are the numbers of customers and suppliers and take no decimals; the
        // others are sums.
        summaryFields[std::size_t(i)]->setDecimals(i == 0 || i == 6 ? 0 : 2);
        summaryFields[std::size_t(i)]->setNegativeAllowed(true);
        summaryFields[std::size_t(i)]->setReadOnly(true);
    }
    return page;
}

VatCodeChoice ELENCO::vatCodeChoice() const
{
    VatCodeChoice choice;
    // Each group of texts must have room for as many entries as its row has combos. A combo with
    // nothing chosen gives an empty text, which the gathering skips.
    const auto read = [](const auto& combos, auto& texts) {
        for (std::size_t n = 0; n < combos.size(); ++n)
            texts[n] = combos[n]->currentText();
    };
    read(Combo1A, choice.taxable);
    read(Combo1B, choice.nonTaxable);
    read(Combo1C, choice.exempt);
    read(Combo1D, choice.vatNotShown);
    read(Combo1E, choice.vatIncluded);
    return choice;
}

void ELENCO::gather(ListPage& page)
{
    // Emptied and redrawn before the reading starts, so that the old list does not stand there as
    // if it were the new result.
    page.rows.clear();
    showRows(page);
    ShowHourglassPointer();
    // The values are given by position and must follow the order of the members of
    // GatheringRequest.
    GatheringResult result = GatherAnnualList({page.kind, vatCodeChoice(), m_offered, page.withoutTaxCode->isChecked()});
    // The pointer is set back before the messages, so that they do not wait for an answer under an
    // hourglass.
    ShowArrowPointer();
    page.rows = std::move(result.rows);
    showRows(page);
    // The list was emptied also when the choice was refused: the summary, which the file counts,
    // follows it.
    refreshListSummary();
    for (const QString& message : result.messages)
        ShowMessage(message, 48, QString());
}

void ELENCO::showRows(ListPage& page)
{
    const AnnualList& rows = page.rows;
    // The control gets the number of rows and a function that reads them through a reference to
    // page.rows. After rows are added or removed this has to run again, or the number would no
    // longer fit the vector.
    page.list->setRows(int(rows.size()), [&rows](int row) {
        QStringList cells = rows[std::size_t(row)].cells;
        // The gathering stores names with their ampersands doubled. Only this copy is turned into
        // the shown form; the row itself keeps the stored text.
        cells[0] = ShownListText(cells[0]);
        return cells;
    });
}

void ELENCO::showDetail(ListPage& page)
{
    const int row = page.list->ListSelectedIndex();
    // Without a selection there is no row to index, and a row without an account code has nothing
    // by which its invoices could be looked up.
    if (row < 0 || page.rows[std::size_t(row)].accountCode.isEmpty())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{page.detail, page.detailHeading, page.closeDetail})
        w->show();
    // The same control serves every name, so the lines of the one shown before must go first.
    page.detail->ListClear();
    // Each ListBeginUpdate() needs its ListEndUpdate(): a return added between the two would have
    // to end the update as well.
    page.detail->ListBeginUpdate();
    const InvoiceDetail detail = ReadInvoiceDetail(page.kind, page.rows[std::size_t(row)].accountCode);
    for (const QString& line : detail.lines)
        page.detail->ListAddItem(line);
    page.detail->ListEndUpdate();
}

void ELENCO::removeSelected(ListPage& page)
{
    const QString list = page.kind == AnnualListKind::Customers ? QStringLiteral("clienti") : QStringLiteral("fornitori");
    if (ShowMessage(QStringLiteral("Se viene eliminato il nominativo non sarà incluso nell'elenco %1. Eliminare dall'elenco il "
                                   "nominativo selezionato? ").arg(list),
                    292, QStringLiteral("Attenzione"))
        != YesAnswer)
        return;
    // The position in the control is used as the index into page.rows, so the control must show
    // the rows in the order of the vector.
    const int row = page.list->ListSelectedIndex();
    if (row >= 0) {
        page.rows.erase(page.rows.begin() + row);
        showRows(page);
    }
    refreshListSummary();
}

void ELENCO::refreshListSummary()
{
    // Worked out again from both whole lists each time, not adjusted by the row that came or went,
    // so the summary cannot drift away from them.
    const ListSummary summary = RefreshListSummary(m_customers.rows, m_suppliers.rows);
    summaryFields[0]->setEditNumericValue(summary.customerCount);
    // The customer sums fill fields 1 to 5. One sum more would land on field 6, the number of
    // suppliers, and move that whole half.
    for (std::size_t i = 0; i < summary.customerSums.size(); ++i)
        summaryFields[1 + i]->setEditNumericValue(summary.customerSums[i].toDouble());
    summaryFields[6]->setEditNumericValue(summary.supplierCount);
    for (std::size_t i = 0; i < summary.supplierSums.size(); ++i)
        summaryFields[7 + i]->setEditNumericValue(summary.supplierSums[i].toDouble());
}

void ELENCO::refreshFilePathLabel()
{
    // The path is built from the tax code and the year, so without a tax code there is none to
    // show, and a path shown earlier is hidden.
    if (text1->text().isEmpty()) {
        Label5->hide();
        return;
    }
    Label5->setText(AnnualListFilePathLabel(text1->text(), text10->text()));
    Label5->show();
}
