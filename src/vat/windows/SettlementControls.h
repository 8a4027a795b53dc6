#pragma once

#include "core/windows/look/Twips.h"

#include <QButtonGroup>
#include <QWidget>
#include <array>
#include <vector>

class CheckBox;
class EditField;
class NumericEdit;
class OptionButton;
struct SettlementRequest;

// The controls the settlement windows share.

// A number field whose typing replaces the value shown; no negative values.
NumericEdit* SettlementNumberField(QWidget* window, const char* name, TwipsRect place, int decimals, int integerDigits, double maximum);

// An amount field of two decimals and eight integer digits that takes negative amounts.
NumericEdit* BalanceAmountField(QWidget* window, const char* name, TwipsRect place);

// A field out of use holds 0.
void ShowNumberInUse(NumericEdit* field, bool inUse);

// An exclusive group of options, apart from the other groups of the window.
template <class Buttons>
void GroupOptions(QWidget* window, const Buttons& buttons)
{
    auto* options = new QButtonGroup(window);
    for (auto* button : buttons)
        options->addButton(button);
}

// The five fields of the VAT codes the ventilation leaves out ("Text4" .. "Text8"), two
// characters each, without the edit menu, in a row from `left`, `top`.
std::array<EditField*, 5> MakeExcludedCodeFields(QWidget* window, double left, double top);

// The ventilation and the pro-rata exclude each other, whether a box is clicked or set from code:
// the pro-rata ticked takes its percentage and locks the ventilation; the ventilation ticked shows
// `ventilationFields`, clears the pro-rata and locks it. Sets the state of both boxes unticked.
void LinkVentilationAndProRata(CheckBox* ventilation, CheckBox* proRata, NumericEdit* percent, std::vector<QWidget*> ventilationFields);

// Three independent groups: monthly or quarterly ("Option1", "Option2"), the month ("mese1" ..
// "mese12") and the quarter ("trim1" .. "trim4"), laid out from `left`, `top`.
struct PeriodOptions {
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    std::array<OptionButton*, 12> mese{};
    std::array<OptionButton*, 4> trim{};

    // "Mensile", today's month and its quarter.
    void selectToday();
    // The span, the month and the quarter chosen.
    SettlementRequest period() const;
    // The eighteen options.
    std::array<OptionButton*, 18> all() const;
};

PeriodOptions MakePeriodOptions(QWidget* window, double left = 240, double top = 180);
