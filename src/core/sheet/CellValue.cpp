/*
 * Gives each formula error the text its cell shows, in Italian spelling; None gives an empty
 * string.
 */
#include "core/sheet/CellValue.h"

namespace sheet {

QString errorText(FormulaError error)
{
    switch (error) {
    case FormulaError::DivisionByZero: return QStringLiteral("#DIV/0!");
    case FormulaError::Value: return QStringLiteral("#VALORE!");
    case FormulaError::Reference: return QStringLiteral("#RIF!");
    case FormulaError::Name: return QStringLiteral("#NOME?");
    case FormulaError::Number: return QStringLiteral("#NUM!");
    case FormulaError::Cycle: return QStringLiteral("#CICLO!");
    // With no default case, compilers can warn when a new error lacks a text.
    case FormulaError::None: break;
    }
    return {};
}

} // namespace sheet
