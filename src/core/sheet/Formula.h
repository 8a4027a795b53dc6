#pragma once

#include "core/sheet/CellAddress.h"
#include "core/sheet/CellValue.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sheet {

// A cell named in a formula: "B2", "$B$2"; a reference to a deleted cell is broken ("#REF!").
struct CellReference {
    int row = 1;
    int col = 1;
    bool absoluteRow = false;
    bool absoluteCol = false;
    bool broken = false;
};

// What a formula reads while it is evaluated.
class FormulaContext {
public:
    virtual ~FormulaContext() = default;
    virtual CellValue cellValue(int row, int col) = 0;
    // Calls `visit` for every filled cell of the range.
    virtual void forEachValue(const CellRange& range, const std::function<void(const CellValue&)>& visit) = 0;
};

// Rows (or columns) from `at` move by `count`: inserted ones push the following down (right);
// deleted ones (`count` < 0) take `-count` rows away. Only cells whose other coordinate lies
// between `bandFrom` and `bandTo` move.
struct ReferenceShift {
    bool rows = true;
    int at = 1;
    int count = 0;
    int bandFrom = 1;
    int bandTo = MaxColumns;
};

// A formula in A1 notation without "=": "Sum(B2:B9)*$C$1", stored the file's way ("." before
// decimals, "," between arguments). The user types it the Italian way: "=SUM(B2:B9;1,5)".
class Formula {
public:
    // nullopt when the text is not a formula (an unbalanced parenthesis, a stray operator ...).
    static std::optional<Formula> parse(const QString& text);
    static std::optional<Formula> parseTyped(const QString& typedWithoutEquals);

    // The stored text, as written (function names keep their case).
    QString text() const;
    // The text the user edits, without "=": ";" between arguments, "," before decimals.
    QString typedText() const;
    // The text a workbook file holds: function names in capitals.
    QString fileText() const;

    CellValue evaluate(FormulaContext& context) const;

    // The cells and ranges the formula reads; a range counts as one.
    std::vector<CellRange> precedents() const;

    // Adjusts references as cells are inserted or deleted; true when any reference changed.
    bool shiftReferences(const ReferenceShift& shift);
    // Moves relative references by the offset of a copy; those that leave the sheet break.
    void offsetReferences(int rows, int cols);
    // References to column `from`, relative or absolute, name column `to` instead, each end of a
    // range on its own; other references, names and texts stay as they are.
    void moveColumnReferences(int from, int to);

    struct Token;
    struct Node;

private:
    static std::optional<Formula> fromTokens(std::optional<std::vector<Token>> tokens);
    CellValue evaluateNode(int node, FormulaContext& context) const;
    CellValue callFunction(const Node& node, FormulaContext& context) const;
    QString render(bool typed, bool file) const;

    std::vector<Token> m_tokens;
    std::vector<Node> m_nodes;
    int m_root = -1;
};

struct Formula::Token {
    enum class Kind { Number, String, Reference, Range, Identifier, Operator, Open, Close, Separator };
    Kind kind = Kind::Number;
    QString space;     // blanks before the token, kept as typed
    QString spelling;  // numbers in stored notation, strings with their quotes, names, operators
    double number = 0;
    CellReference first;
    CellReference last;
};

struct Formula::Node {
    enum class Kind { Number, String, Boolean, Reference, Range, Negate, Identity, Percent, Binary, Call, UnknownName };
    Kind kind = Kind::Number;
    double number = 0;
    QString text;  // string value, operator, or function name in capitals
    int token = -1;
    std::vector<int> children;
};

} // namespace sheet

namespace sheet {

// Where the cell at (row, col) goes under the shift; nullopt when it is deleted. Cells outside
// the band stay where they are.
std::optional<std::pair<int, int>> shiftedCell(const ReferenceShift& shift, int row, int col);

} // namespace sheet
