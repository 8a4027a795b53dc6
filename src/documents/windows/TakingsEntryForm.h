#pragma once

#include "core/messages/Refusal.h"
#include "documents/DocumentDraft.h"

#include <QObject>
#include <optional>

class DocumentEntryForm;
class QCheckBox;
class QWidget;
struct LoadedDocument;
struct TakingsWindowDesign;

// The fields of a takings window: those of every document window (`document`), the takings
// account in `text5`, the register in `Text7`, and "Scorporo Iva " `Check1`, ticked whenever the
// window opens, with which the amounts typed in the rows include their VAT. The number `text2` is
// proposed from the register's counter when the entry window enters it and refused on leaving
// when the register holds it; the entry window fills the takings account and the first row from
// the takings defaults each time the registration date is left with a good date.
class TakingsEntryForm : public QObject {
    Q_OBJECT
public:
    TakingsEntryForm(QWidget* window, const TakingsWindowDesign& design);

    // The takings as the fields hold them, checked as a whole; a refusal has said why and sent
    // the focus to the field at fault.
    std::optional<DocumentDraft> checkedDraft();
    // A revision: the takings loaded, whose own number is no duplicate.
    void show(const LoadedDocument& loaded);
    // After a posting: the takings account and the first row remembered as the defaults of the
    // next takings, the description kept for completion, then everything emptied but the
    // registration date, the register, the description and "Scorporo Iva ".
    void rememberAndClear();

    DocumentEntryForm* document;
    QCheckBox* Check1;

private:
    void numberEntered();
    std::optional<Refusal> numberRefusal() const;
    void applyDefaults();

    const TakingsWindowDesign& m_design;
    QString m_ownKey;  // a revision: the register and number the takings hold already
};
