#include "documents/windows/TakingsEntryForm.h"

#include "accounts/windows/AccountField.h"
#include "core/entry/PrintedPeriodWarnings.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "documents/DocumentDefaults.h"
#include "documents/ProtocolNumbering.h"
#include "documents/ReceiptsRegisterLines.h"
#include "documents/TakingsCheck.h"
#include "documents/TakingsDraft.h"
#include "documents/windows/DocumentEntryForm.h"
#include "documents/windows/DocumentRowFields.h"
#include "documents/windows/TakingsWindowDesign.h"

#include <QCheckBox>

namespace {

// The one record of the takings defaults.
const QString TakingsDefaultsKey = QStringLiteral("CO00000");

} // namespace

TakingsEntryForm::TakingsEntryForm(QWidget* window, const TakingsWindowDesign& design)
    : QObject(window), m_design(design)
{
    document = new DocumentEntryForm(window, design.document);
    Check1 = MakeControlAt<QCheckBox>(window, "Check1", {5820, 510, 2000, 255}, QStringLiteral("Scorporo Iva "));
    Check1->setChecked(true);
    document->rows->extractVatWhile([this] { return Check1->isChecked(); });
    if (!design.document.revision) {
        onEnter(document->text2, [this] { numberEntered(); });
        document->registrationDateAccepted = [this] { applyDefaults(); };
    }
    onLeave(document->text2, [this] { return numberRefusal(); }, nullptr);
}

// The number after the last one the register's counter handed out; the counter is read without
// a lock: the posting settles the number under it.
void TakingsEntryForm::numberEntered()
{
    const QString counter = RegisterCounterName(QStringLiteral("co"), document->vatRegister->text());
    if (counter.isEmpty())
        return;
    RegisterCounterKey = counter;
    if (const auto proposed = ProposeRegisterNumber(counter, m_design.positions.numberRead))
        document->text2->setText(QString::number(*proposed));
    document->text2->selectAll();
}

// A number the register holds for other takings is refused on leaving; the posting's own test,
// which offers the next free number, decides at the confirm.
std::optional<Refusal> TakingsEntryForm::numberRefusal() const
{
    const QString key = RegisterAndNumber(document->vatRegister->text(), document->text2->text());
    if (key == m_ownKey || !TakingsNumberRegistered(key))
        return std::nullopt;
    return Refusal{.text = TakingsAlreadyRegisteredText, .leftToTheConfirm = true};
}

// The takings account and the first row of the last takings posted; an account no longer in the
// chart leaves its field as it is.
void TakingsEntryForm::applyDefaults()
{
    const auto defaults = ReadDocumentDefaults(TakingsDefaultsKey);
    if (!defaults)
        return;
    if (!defaults->headerAccount.isEmpty())
        document->text5->setText(defaults->headerAccount);
    if (!defaults->counterAccount.isEmpty())
        document->rows->controp[0]->setText(defaults->counterAccount);
    document->rows->codiva[0]->setText(defaults->vatCode);
}

std::optional<DocumentDraft> TakingsEntryForm::checkedDraft()
{
    DocumentEntryForm& d = *document;
    const bool revision = m_design.document.revision;
    if (!d.workOutShown())
        return std::nullopt;
    const DocumentHeader header{d.text1->text(), d.vatRegister->text(), d.text2->text(), d.text3->text(),
                                d.text4->text(), d.text5->text(), DocumentAmountOf(d.text6)};
    const DocumentRows rows = d.rows->rows();
    if (const auto fault = CheckTakings(header, rows, {!revision, revision})) {
        d.focus(*fault);
        return std::nullopt;
    }
    return MakeTakingsDraft(header, rows);
}

void TakingsEntryForm::show(const LoadedDocument& loaded)
{
    document->show(loaded);
    m_ownKey = loaded.registerKey;
}

void TakingsEntryForm::rememberAndClear()
{
    RememberDocumentDefaults(TakingsDefaultsKey,
                             {document->rows->controp[0]->text(), document->rows->codiva[0]->text(), document->text5->text()});
    document->rememberAndClear();
}
