#pragma once

#include <QString>

namespace sheet {

// The errors a formula can give, each shown as its own text in the cell.
enum class FormulaError { None, DivisionByZero, Value, Reference, Name, Number, Cycle };

QString errorText(FormulaError error);

// What a cell holds or a formula gives.
struct CellValue {
    enum class Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0;  // numbers; 1 or 0 for booleans
    QString text;
    FormulaError error = FormulaError::None;

    static CellValue ofNumber(double n) { return {Kind::Number, n, {}, FormulaError::None}; }
    static CellValue ofText(const QString& s) { return {Kind::Text, 0, s, FormulaError::None}; }
    static CellValue ofBoolean(bool b) { return {Kind::Boolean, b ? 1.0 : 0.0, {}, FormulaError::None}; }
    static CellValue ofError(FormulaError e) { return {Kind::Error, 0, {}, e}; }

    bool isError() const { return kind == Kind::Error; }
    bool operator==(const CellValue&) const = default;
};

} // namespace sheet
