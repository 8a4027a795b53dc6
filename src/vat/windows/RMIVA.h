#pragma once

#include "core/messages/Refusal.h"
#include "core/windows/frame/ProgramWindow.h"
#include "vat/ManualVatLine.h"

#include <optional>
#include <utility>

class AccountField;
class EditField;
class MaskedEdit;
class NumericEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Registrazione manuale nel registro iva": one line typed by hand into the purchases, sales or
// takings register, a sales line with its deferred-VAT record when asked. With `deferredOnly`, the
// window of the deferred-VAT record alone for an invoice of earlier situations ("RMIVA5"): no
// register choice, no protocol, a question before writing. The window stays open for the next line.
class RMIVA : public ProgramWindow {
    Q_OBJECT
public:
    explicit RMIVA(bool deferredOnly = false);

private:
    void buildControls();
    void chooseRegister();
    ManualRegister kind() const;
    QString registrationDate() const;
    QString documentDate() const;
    static std::optional<Refusal> dateRefusal(const QString& date, bool workingYear);
    void proposeVat();
    void registerLine();
    bool refuse(QWidget* field, const QString& text);
    void clearAfterRegistration();

    const bool m_deferredOnly;
    std::pair<double, QString> m_vatFor{0, QString()};  // the taxable amount and code the VAT was worked out for
    bool m_vatTyped = false;                            // the VAT was typed since
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    EditField* text1;
    MaskedEdit* text9;
    NumericEdit* text2;
    MaskedEdit* text3;
    NumericEdit* text4 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5;
    AccountField* text5;
    NumericEdit* text6;
    EditField* text7;
    NumericEdit* text8;
    QCheckBox* Check1 = nullptr;
    QPushButton* command1;
    QPushButton* Command2;
};
