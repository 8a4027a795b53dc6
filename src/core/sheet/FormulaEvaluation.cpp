/*
 * Computes a formula's value by walking its node tree from the root and reading cell contents
 * through the FormulaContext. Errors travel as ordinary values: a step that meets one hands it on
 * instead of computing, so the first error met, left to right, is usually the result. Nodes for
 * references and ranges hold no coordinates; they index the token list, so a reference adjusted
 * there is seen by the next evaluation without a new parse. Operators and functions share the same
 * conversions to number and text, while the aggregates apply rules of their own to cells read from
 * the sheet.
 */
#include "core/sheet/Formula.h"
#include "core/sheet/SheetNumberText.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace sheet {

namespace {

using Kind = CellValue::Kind;

// A number of the value, as arithmetic reads it: empty is 0, booleans 1 and 0, texts only when
// they are numbers typed the Italian way.
CellValue asNumber(const CellValue& value)
{
    // An error comes back unchanged, so callers test isError() once after converting and return
    // that value as it is.
    switch (value.kind) {
    case Kind::Empty: return CellValue::ofNumber(0);
    case Kind::Number: return value;
    case Kind::Boolean: return CellValue::ofNumber(value.number);
    case Kind::Text:
        if (const std::optional<double> n = typedNumber(value.text))
            return CellValue::ofNumber(*n);
        // Text that is no number makes the whole operation fail: "abc"+1 is a Value error, not 1.
        return CellValue::ofError(FormulaError::Value);
    case Kind::Error: return value;
    }
    return value;
}

// Only "&" uses this, and it has already returned any error operand, so the default case in
// practice serves empty cells, which join as nothing.
QString asText(const CellValue& value)
{
    switch (value.kind) {
    case Kind::Number: return generalNumberText(value.number);
    case Kind::Boolean: return value.number != 0 ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    case Kind::Text: return value.text;
    default: return {};
    }
}

// Arithmetic results pass through here so that infinities and NaN never reach a cell: a product
// that overflows, or (-8)^0,5, which std::pow answers with NaN, becomes a Number error.
CellValue checked(double result)
{
    return std::isfinite(result) ? CellValue::ofNumber(result) : CellValue::ofError(FormulaError::Number);
}

// Numbers order before texts, texts before booleans; texts compare without regard to case.
int compareValues(const CellValue& a, const CellValue& b)
{
    auto rank = [](const CellValue& v) {
        switch (v.kind) {
        case Kind::Text: return 1;
        case Kind::Boolean: return 2;
        default: return 0;
        }
    };
    // Copies, because an empty side takes the type of the other: against a text it is an empty
    // text, otherwise 0. Two empty cells both end up as 0 and so compare equal.
    CellValue left = a;
    CellValue right = b;
    if (left.kind == Kind::Empty)
        left = right.kind == Kind::Text ? CellValue::ofText({}) : CellValue::ofNumber(0);
    if (right.kind == Kind::Empty)
        right = left.kind == Kind::Text ? CellValue::ofText({}) : CellValue::ofNumber(0);
    // Different types are settled by rank alone, whatever the contents: the text "1" is greater
    // than the number 500.
    if (rank(left) != rank(right))
        return rank(left) < rank(right) ? -1 : 1;
    // Only the sign of the result has a meaning; callers compare it with 0.
    if (left.kind == Kind::Text)
        return left.text.compare(right.text, Qt::CaseInsensitive);
    return left.number < right.number ? -1 : (left.number > right.number ? 1 : 0);
}

// ROUND, halves away from zero on the number's 15 significant digits (2.675 gives 2.68).
double roundHalfAway(double value, int digits)
{
    char buffer[40];
    // Fifteen digits drop the binary noise of earlier arithmetic: 0.30000000000000004 is printed
    // and read back as 0.3. Both calls follow the same C locale, so the decimal sign written is
    // the one read.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    const double exact = std::strtod(buffer, nullptr);
    // Negative digits round to the left of the decimal point: for 1234 and -2 the scale is 0.01,
    // 12.34 rounds to 12, and dividing by the scale gives 1200.
    const double scale = std::pow(10.0, digits);
    return std::round(exact * scale) / scale;
}

// The order of the tests matters. Errors go first, the left one winning; "&" and the comparisons
// come next because they need the operands in their own types; only what remains is arithmetic and
// converts both sides to numbers.
CellValue applyOperator(const QString& op, const CellValue& left, const CellValue& right)
{
    if (left.isError())
        return left;
    if (right.isError())
        return right;
    if (op == QLatin1String("&"))
        return CellValue::ofText(asText(left) + asText(right));
    // The two prefix tests also let "<=" and ">=" in; the last else below relies on ">=" being the
    // only operator left by then.
    if (op == QLatin1String("=") || op == QLatin1String("<>") || op.startsWith(u'<') || op.startsWith(u'>')) {
        const int order = compareValues(left, right);
        bool result = false;
        if (op == QLatin1String("=")) result = order == 0;
        else if (op == QLatin1String("<>")) result = order != 0;
        else if (op == QLatin1String("<")) result = order < 0;
        else if (op == QLatin1String(">")) result = order > 0;
        else if (op == QLatin1String("<=")) result = order <= 0;
        else result = order >= 0;
        return CellValue::ofBoolean(result);
    }
    const CellValue a = asNumber(left);
    const CellValue b = asNumber(right);
    if (a.isError())
        return a;
    if (b.isError())
        return b;
    switch (op.at(0).unicode()) {
    case u'+': return checked(a.number + b.number);
    case u'-': return checked(a.number - b.number);
    case u'*': return checked(a.number * b.number);
    case u'/':
        if (b.number == 0)
            return CellValue::ofError(FormulaError::DivisionByZero);
        return checked(a.number / b.number);
    // Whatever is not one of the four signs above is computed as a power. Zero to a negative
    // exponent is a division by zero, so it gets that error rather than the Number error an
    // infinite result would give.
    default:
        if (a.number == 0 && b.number < 0)
            return CellValue::ofError(FormulaError::DivisionByZero);
        return checked(std::pow(a.number, b.number));
    }
}

} // namespace

// A formula that only names an empty cell shows 0, not blank; inside the tree the value stays
// empty, so that "&" and comparisons can still treat it as empty text. m_root must index a node,
// since evaluateNode does not check it.
CellValue Formula::evaluate(FormulaContext& context) const
{
    CellValue value = evaluateNode(m_root, context);
    if (value.kind == Kind::Empty)
        return CellValue::ofNumber(0);
    return value;
}

// Recurses into operands and arguments, except down the left side of binary operators, which the
// loop at the end handles.
CellValue Formula::evaluateNode(int index, FormulaContext& context) const
{
    const Node& node = m_nodes[std::size_t(index)];
    switch (node.kind) {
    case Node::Kind::Number: return CellValue::ofNumber(node.number);
    case Node::Kind::String: return CellValue::ofText(node.text);
    case Node::Kind::Boolean: return CellValue::ofBoolean(node.number != 0);
    case Node::Kind::UnknownName: return CellValue::ofError(FormulaError::Name);
    case Node::Kind::Reference: {
        const CellReference& ref = m_tokens[std::size_t(node.token)].first;
        // The broken flag is tested before the coordinates are used: offsetReferences can leave a
        // broken reference with a row or column outside the sheet.
        return ref.broken ? CellValue::ofError(FormulaError::Reference) : context.cellValue(ref.row, ref.col);
    }
    case Node::Kind::Range: {
        const Token& token = m_tokens[std::size_t(node.token)];
        // A range stands only as a function's argument.
        return CellValue::ofError(token.first.broken || token.last.broken ? FormulaError::Reference : FormulaError::Value);
    }
    case Node::Kind::Negate:
    case Node::Kind::Identity:
    case Node::Kind::Percent: {
        const CellValue operand = asNumber(evaluateNode(node.children[0], context));
        if (operand.isError())
            return operand;
        const double n = operand.number;
        // No call to checked here: changing the sign or dividing by 100 cannot overflow a finite
        // number.
        return CellValue::ofNumber(node.kind == Node::Kind::Negate ? -n : node.kind == Node::Kind::Percent ? n / 100 : n);
    }
    case Node::Kind::Call: return callFunction(node, context);
    case Node::Kind::Binary: break;
    }

    // A chain such as 1+1+1+... is a spine of binary nodes down the left as long as the formula
    // allows (thousands): it is walked in a loop, so that its length never reaches the stack.
    std::vector<const Node*> spine{&node};
    while (m_nodes[std::size_t(spine.back()->children[0])].kind == Node::Kind::Binary)
        spine.push_back(&m_nodes[std::size_t(spine.back()->children[0])]);
    CellValue value = evaluateNode(spine.back()->children[0], context);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        value = applyOperator((*it)->text, value, evaluateNode((*it)->children[1], context));
    return value;
}

// Relies on node.text being in capitals, since the names are compared exactly. Arguments are
// evaluated here and not beforehand, which lets the aggregates see ranges and IF skip a branch.
CellValue Formula::callFunction(const Node& node, FormulaContext& context) const
{
    const QString& name = node.text;
    const std::size_t count = node.children.size();

    // The aggregates read every number of their arguments: numbers typed as arguments count,
    // texts and empty cells inside ranges and references do not.
    if (name == QLatin1String("SUM") || name == QLatin1String("MIN") || name == QLatin1String("MAX")
        || name == QLatin1String("AVERAGE") || name == QLatin1String("COUNT")) {
        std::vector<double> numbers;
        std::optional<CellValue> error;
        // Keeps the first error and every number, and ignores the rest. Scanning goes on after an
        // error, because COUNT still needs the numbers that follow.
        auto take = [&](const CellValue& v) {
            if (v.isError() && !error)
                error = v;
            else if (v.kind == Kind::Number)
                numbers.push_back(v.number);
        };
        for (int child : node.children) {
            const Node& argument = m_nodes[std::size_t(child)];
            if (argument.kind == Node::Kind::Range) {
                const Token& token = m_tokens[std::size_t(argument.token)];
                if (token.first.broken || token.last.broken) {
                    take(CellValue::ofError(FormulaError::Reference));
                    continue;
                }
                // The corners may be in any order, as in B9:A2, so they are sorted into top left
                // and bottom right before the context sees them.
                const CellRange range{std::min(token.first.row, token.last.row), std::min(token.first.col, token.last.col),
                    std::max(token.first.row, token.last.row), std::max(token.first.col, token.last.col)};
                context.forEachValue(range, take);
            } else if (argument.kind == Node::Kind::Reference) {
                // The cell's value is taken unconverted: if A1 holds the text "5", SUM(A1) is 0,
                // while SUM("5") converts its argument and gives 5.
                take(evaluateNode(child, context));
            } else {
                const CellValue value = evaluateNode(child, context);
                if (name == QLatin1String("COUNT")) {
                    if (value.kind == Kind::Number || (value.kind == Kind::Text && typedNumber(value.text)))
                        numbers.push_back(0);
                    continue;
                }
                take(asNumber(value));
            }
        }
        // Stands before the error check: COUNT passes over errors, the other aggregates return the
        // first one.
        if (name == QLatin1String("COUNT"))
            return CellValue::ofNumber(double(numbers.size()));
        if (error)
            return *error;
        if (name == QLatin1String("SUM")) {
            double sum = 0;
            for (double n : numbers)
                sum += n;
            return checked(sum);
        }
        if (name == QLatin1String("AVERAGE")) {
            // With no numbers an average would divide by zero; MIN and MAX return 0 in the same
            // case.
            if (numbers.empty())
                return CellValue::ofError(FormulaError::DivisionByZero);
            double sum = 0;
            for (double n : numbers)
                sum += n;
            return checked(sum / double(numbers.size()));
        }
        if (numbers.empty())
            return CellValue::ofNumber(0);
        double best = numbers.front();
        for (double n : numbers)
            best = name == QLatin1String("MIN") ? std::min(best, n) : std::max(best, n);
        return CellValue::ofNumber(best);
    }

    // A range given where one number is expected ends as an error here, since evaluateNode has no
    // single value for it.
    auto numberArgument = [&](std::size_t i) { return asNumber(evaluateNode(node.children[i], context)); };
    if (name == QLatin1String("ABS")) {
        if (count != 1)
            return CellValue::ofError(FormulaError::Value);
        const CellValue v = numberArgument(0);
        return v.isError() ? v : CellValue::ofNumber(std::fabs(v.number));
    }
    if (name == QLatin1String("ROUND")) {
        if (count != 2)
            return CellValue::ofError(FormulaError::Value);
        const CellValue v = numberArgument(0);
        const CellValue digits = numberArgument(1);
        if (v.isError())
            return v;
        if (digits.isError())
            return digits;
        // Digits lose their fraction towards zero: 2,9 counts as 2 and -1,5 as -1.
        return checked(roundHalfAway(v.number, int(std::trunc(digits.number))));
    }
    if (name == QLatin1String("IF")) {
        if (count < 2 || count > 3)
            return CellValue::ofError(FormulaError::Value);
        const CellValue condition = asNumber(evaluateNode(node.children[0], context));
        if (condition.isError())
            return condition;
        // Only the chosen branch is evaluated, so IF(A1=0;0;1/A1) gives no division error when A1
        // is 0. The branch's value keeps its type; without a third argument a false condition
        // gives FALSE.
        if (condition.number != 0)
            return evaluateNode(node.children[1], context);
        return count == 3 ? evaluateNode(node.children[2], context) : CellValue::ofBoolean(false);
    }
    return CellValue::ofError(FormulaError::Name);
}

} // namespace sheet
