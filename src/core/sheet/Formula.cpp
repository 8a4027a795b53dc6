/*
 * Turns formula text into a list of tokens and a syntax tree, and the tokens back into text. The
 * tokenizer accepts two spellings, the file's and the Italian typed one, and stores numbers with a
 * point for both; the parser then adds its nodes to a flat list in which children are indexes and
 * come before their parents. A text that fails at either step gives no formula at all. Rendering
 * and the search for precedents go through the tokens and not the tree, so spaces and parentheses
 * survive.
 */
#include "core/sheet/Formula.h"

#include <QRegularExpression>

namespace sheet {

namespace {

using Token = Formula::Token;
using Node = Formula::Node;

// Reads a whole word such as "$B7": row 7, column 2, the column absolute and the row not. A word
// of the right form but outside the sheet, such as XFE1 or A0, is no reference.
std::optional<CellReference> readReference(const QString& word)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\$?)([A-Za-z]{1,3})(\$?)([0-9]{1,7})$)"));
    const QRegularExpressionMatch m = form.match(word);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<int> col = columnFromLetters(m.captured(2));
    const int row = m.captured(4).toInt();
    if (!col || !validRow(row))
        return std::nullopt;
    return CellReference{row, *col, !m.captured(3).isEmpty(), !m.captured(1).isEmpty(), false};
}

bool isBrokenReferenceWord(const QString& word)
{
    return word.compare(QLatin1String("#REF!"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("#RIF!"), Qt::CaseInsensitive) == 0;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'$' || c == u'_' || c == u'.';
}

// Splits a formula into tokens; `typed` reads the Italian form (";" and ",").
std::optional<std::vector<Token>> tokenize(const QString& text, bool typed)
{
    const QChar decimalMark = typed ? u',' : u'.';
    const QChar separator = typed ? u';' : u',';
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        Token token;
        // The spaces before a token are kept with it, so that render() can put them back; spaces
        // after the last token are dropped.
        while (i < n && text[i].isSpace())
            token.space += text[i++];
        if (i >= n)
            break;
        const QChar c = text[i];
        if (c.isDigit() || (c == decimalMark && i + 1 < n && text[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && text[j].isDigit())
                ++j;
            if (j < n && text[j] == decimalMark) {
                ++j;
                while (j < n && text[j].isDigit())
                    ++j;
            }
            // An exponent counts only with at least one digit after its E and sign. In "2E+" the
            // number ends before the E, and the check below then refuses the whole formula.
            if (j < n && (text[j] == u'E' || text[j] == u'e')) {
                qsizetype k = j + 1;
                if (k < n && (text[k] == u'+' || text[k] == u'-'))
                    ++k;
                if (k < n && text[k].isDigit()) {
                    while (k < n && text[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            // A number directly followed by letters is a name, never half a reference.
            if (j < n && (text[j].isLetter() || text[j] == u'$'))
                return std::nullopt;
            token.kind = Token::Kind::Number;
            token.spelling = text.mid(i, j - i);
            if (typed)
                token.spelling.replace(u',', u'.');
            bool ok = false;
            token.number = token.spelling.toDouble(&ok);
            // Also refuses a number too large for a double, such as 1E999.
            if (!ok)
                return std::nullopt;
            i = j;
        } else if (c == u'"') {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    return std::nullopt;
                if (text[j] == u'"') {
                    // A doubled quote stands for one quote inside the text, so the string goes on
                    // after it.
                    if (j + 1 < n && text[j + 1] == u'"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            token.kind = Token::Kind::String;
            token.spelling = text.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'#') {
            const qsizetype end = text.indexOf(u'!', i);
            const QString word = end < 0 ? QString() : text.mid(i, end + 1 - i);
            if (!isBrokenReferenceWord(word))
                return std::nullopt;
            token.kind = Token::Kind::Reference;
            // A lost reference has no row or column of its own, just this mark; parsing goes on
            // with it as with other references.
            token.first.broken = true;
            i = end + 1;
        } else if (c.isLetter() || c == u'$' || c == u'_') {
            qsizetype j = i;
            while (j < n && isWordChar(text[j]))
                ++j;
            const QString word = text.mid(i, j - i);
            if (const std::optional<CellReference> first = readReference(word)) {
                token.kind = Token::Kind::Reference;
                token.first = *first;
                // The colon and the second corner must follow with no space between. Once a colon
                // is seen, a bad second corner refuses the formula, so "A1:" and "A1:foo" fail.
                if (j < n && text[j] == u':') {
                    qsizetype k = j + 1;
                    while (k < n && isWordChar(text[k]))
                        ++k;
                    const std::optional<CellReference> last = readReference(text.mid(j + 1, k - j - 1));
                    if (!last)
                        return std::nullopt;
                    token.kind = Token::Kind::Range;
                    token.last = *last;
                    j = k;
                }
            } else {
                token.kind = Token::Kind::Identifier;
                token.spelling = word;
            }
            i = j;
        } else if (c == u'(') {
            token.kind = Token::Kind::Open;
            ++i;
        } else if (c == u')') {
            token.kind = Token::Kind::Close;
            ++i;
        } else if (c == separator) {
            token.kind = Token::Kind::Separator;
            ++i;
        } else if (c == u'<' || c == u'>') {
            token.kind = Token::Kind::Operator;
            token.spelling = c;
            ++i;
            if (i < n && (text[i] == u'=' || (c == u'<' && text[i] == u'>')))
                token.spelling += text[i++];
        } else if (QStringLiteral("+-*/^&=%").contains(c)) {
            token.kind = Token::Kind::Operator;
            token.spelling = c;
            ++i;
        } else {
            return std::nullopt;
        }
        tokens.push_back(token);
    }
    if (tokens.empty())
        return std::nullopt;
    return tokens;
}

// Recursive descent over the tokens, lowest precedence first: comparisons, "&", "+ -", "* /",
// "^", then signs (which bind tighter than "^", so -2^2 is 4), then "%" after an operand.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::vector<Node>& nodes) : m_tokens(tokens), m_nodes(nodes) {}

    // Returns the index of the root, or -1. Tokens left over after a full expression, as in "1 2",
    // make it fail too.
    int parseAll()
    {
        const int root = comparison();
        if (root < 0 || m_at != m_tokens.size())
            return -1;
        return root;
    }

private:
    bool atOperator(std::initializer_list<const char*> ops) const
    {
        if (m_at >= m_tokens.size() || m_tokens[m_at].kind != Token::Kind::Operator)
            return false;
        for (const char* op : ops)
            if (m_tokens[m_at].spelling == QLatin1String(op))
                return true;
        return false;
    }

    // Gives back an index and not a pointer, because the list may move its nodes as it grows.
    int add(Node node)
    {
        m_nodes.push_back(std::move(node));
        return int(m_nodes.size()) - 1;
    }

    // Each level reads its operands with the next tighter one and joins them from the left: 8-3-2
    // is (8-3)-2, that is 3, and 2^3^2 is (2^3)^2, that is 64. A failure below comes back as -1
    // and ends the parse.
    int binaryLevel(int (Parser::*next)(), std::initializer_list<const char*> ops)
    {
        int left = (this->*next)();
        while (left >= 0 && atOperator(ops)) {
            const QString op = m_tokens[m_at++].spelling;
            const int right = (this->*next)();
            if (right < 0)
                return -1;
            left = add(Node{Node::Kind::Binary, 0, op, -1, {left, right}});
        }
        return left;
    }

    int comparison() { return binaryLevel(&Parser::concatenation, {"=", "<>", "<", ">", "<=", ">="}); }
    int concatenation() { return binaryLevel(&Parser::additive, {"&"}); }
    int additive() { return binaryLevel(&Parser::term, {"+", "-"}); }
    int term() { return binaryLevel(&Parser::power, {"*", "/"}); }
    int power() { return binaryLevel(&Parser::sign, {"^"}); }

    // Nesting (parentheses, arguments, signs) is bounded, so that no text can exhaust the stack.
    int sign()
    {
        // Each operand passes through here, also those inside parentheses and arguments, so the
        // depth counts them all. The early return leaves the count raised, which does not matter
        // since -1 ends the whole parse.
        if (++m_depth > MaxNesting)
            return -1;
        const int node = signedOperand();
        --m_depth;
        return node;
    }

    int signedOperand()
    {
        // Calls sign() again for the operand, so "--2" nests two nodes and each sign counts
        // towards the limit.
        if (atOperator({"-", "+"})) {
            const bool negate = m_tokens[m_at++].spelling == QLatin1String("-");
            const int operand = sign();
            if (operand < 0)
                return -1;
            return add(Node{negate ? Node::Kind::Negate : Node::Kind::Identity, 0, {}, -1, {operand}});
        }
        return percents(primary());
    }

    // "22%" is 0.22; the sign before it applies after it ("-5%" is -0.05).
    int percents(int operand)
    {
        // Each mark wraps the operand once more: 50%% is 0.005. The loop does not recurse, but the
        // tree gets a level deeper each time, hence the same limit; a 101st mark fails.
        for (int count = 0; operand >= 0 && atOperator({"%"}); ++count) {
            if (count == MaxNesting)
                return -1;
            ++m_at;
            operand = add(Node{Node::Kind::Percent, 0, {}, -1, {operand}});
        }
        return operand;
    }

    int primary()
    {
        if (m_at >= m_tokens.size())
            return -1;
        // The node keeps the position of its token; for references and ranges that is the way to
        // their cells, as the node itself holds none.
        const int index = int(m_at);
        const Token& token = m_tokens[m_at++];
        switch (token.kind) {
        case Token::Kind::Number:
            return add(Node{Node::Kind::Number, token.number, {}, index, {}});
        case Token::Kind::String: {
            QString value = token.spelling.mid(1, token.spelling.size() - 2);
            value.replace(QLatin1String("\"\""), QLatin1String("\""));
            return add(Node{Node::Kind::String, 0, value, index, {}});
        }
        case Token::Kind::Reference:
            return add(Node{Node::Kind::Reference, 0, {}, index, {}});
        case Token::Kind::Range:
            return add(Node{Node::Kind::Range, 0, {}, index, {}});
        case Token::Kind::Open: {
            // Parentheses leave no node: the shape of the tree already holds their effect.
            const int inner = comparison();
            if (inner < 0 || m_at >= m_tokens.size() || m_tokens[m_at].kind != Token::Kind::Close)
                return -1;
            ++m_at;
            return inner;
        }
        case Token::Kind::Identifier:
            return identifier(token, index);
        default:
            return -1;
        }
    }

    int identifier(const Token& token, int index)
    {
        const QString name = token.spelling.toUpper();
        if (m_at < m_tokens.size() && m_tokens[m_at].kind == Token::Kind::Open) {
            ++m_at;
            // The call is kept apart until its arguments are read, for each of them adds nodes of
            // its own; it joins the list after them.
            Node call{Node::Kind::Call, 0, name, index, {}};
            if (m_at < m_tokens.size() && m_tokens[m_at].kind == Token::Kind::Close) {
                ++m_at;
                return add(std::move(call));
            }
            for (;;) {
                // After a separator another argument must follow, so "SUM(1,)" fails: the closing
                // parenthesis is no operand.
                const int argument = comparison();
                if (argument < 0 || m_at >= m_tokens.size())
                    return -1;
                call.children.push_back(argument);
                const Token::Kind next = m_tokens[m_at++].kind;
                if (next == Token::Kind::Close)
                    break;
                if (next != Token::Kind::Separator)
                    return -1;
            }
            return add(std::move(call));
        }
        // Checked after the call, so TRUE with an opening parenthesis behind it is a function
        // name.
        if (name == QLatin1String("TRUE") || name == QLatin1String("VERO"))
            return add(Node{Node::Kind::Boolean, 1, {}, index, {}});
        if (name == QLatin1String("FALSE") || name == QLatin1String("FALSO"))
            return add(Node{Node::Kind::Boolean, 0, {}, index, {}});
        // An unknown name is no syntax error; the tree carries it as a node of its own kind.
        return add(Node{Node::Kind::UnknownName, 0, name, index, {}});
    }

    static constexpr int MaxNesting = 100;

    const std::vector<Token>& m_tokens;
    std::vector<Node>& m_nodes;
    std::size_t m_at = 0;
    int m_depth = 0;
};

QString referenceText(const CellReference& ref)
{
    if (ref.broken)
        return QStringLiteral("#REF!");
    return (ref.absoluteCol ? QStringLiteral("$") : QString()) + columnLetters(ref.col)
        + (ref.absoluteRow ? QStringLiteral("$") : QString()) + QString::number(ref.row);
}

} // namespace

std::optional<Formula> Formula::fromTokens(std::optional<std::vector<Token>> tokens)
{
    if (!tokens)
        return std::nullopt;
    Formula formula;
    // The tokens go into the formula before parsing, since the nodes refer to them by position
    // there.
    formula.m_tokens = std::move(*tokens);
    formula.m_root = Parser(formula.m_tokens, formula.m_nodes).parseAll();
    if (formula.m_root < 0)
        return std::nullopt;
    return formula;
}

// Formulas are as long as the desktop spreadsheet programs allow, and no longer.
constexpr qsizetype MaxFormulaLength = 8192;

std::optional<Formula> Formula::parse(const QString& text)
{
    if (text.size() > MaxFormulaLength)
        return std::nullopt;
    return fromTokens(tokenize(text, false));
}

// The Italian names of the functions, as a bookkeeper used to the Italian spreadsheet programs
// types them; the formula keeps the file's name, which every program reads.
const std::pair<const char*, const char*> ItalianFunctionNames[] = {
    {"SOMMA", "SUM"}, {"MEDIA", "AVERAGE"}, {"CONTA.NUMERI", "COUNT"}, {"ARROTONDA", "ROUND"}, {"ASS", "ABS"}, {"SE", "IF"},
};

// "somma(A1;2,5)" is stored as SUM(A1,2.5). typedText() then gives SUM(A1;2,5): the separator and
// the decimal comma come back, the Italian function name does not.
std::optional<Formula> Formula::parseTyped(const QString& typedWithoutEquals)
{
    if (typedWithoutEquals.size() > MaxFormulaLength)
        return std::nullopt;
    std::optional<std::vector<Token>> tokens = tokenize(typedWithoutEquals, true);
    if (tokens) {
        for (std::size_t i = 0; i + 1 < tokens->size(); ++i) {
            Token& token = (*tokens)[i];
            // A name is translated only in front of an opening parenthesis, so SE alone stays SE.
            if (token.kind != Token::Kind::Identifier || (*tokens)[i + 1].kind != Token::Kind::Open)
                continue;
            const QString name = token.spelling.toUpper();
            for (const auto& [italian, file] : ItalianFunctionNames)
                if (name == QLatin1String(italian))
                    token.spelling = QLatin1String(file);
        }
    }
    return fromTokens(std::move(tokens));
}

// Writes the tokens in order. typed chooses the comma and semicolon, file puts names in capitals;
// without file, names keep the case they are stored in.
QString Formula::render(bool typed, bool file) const
{
    QString text;
    for (const Token& token : m_tokens) {
        text += token.space;
        switch (token.kind) {
        case Token::Kind::Number:
            text += typed ? QString(token.spelling).replace(u'.', u',') : token.spelling;
            break;
        case Token::Kind::Reference:
            text += referenceText(token.first);
            break;
        case Token::Kind::Range:
            // A range with one lost corner is lost as a whole: it becomes a single #REF!, not
            // A1:#REF!, which the tokenizer would refuse.
            text += token.first.broken || token.last.broken
                ? QStringLiteral("#REF!")
                : referenceText(token.first) + u':' + referenceText(token.last);
            break;
        case Token::Kind::Identifier:
            text += file ? token.spelling.toUpper() : token.spelling;
            break;
        case Token::Kind::Open: text += u'('; break;
        case Token::Kind::Close: text += u')'; break;
        case Token::Kind::Separator: text += typed ? u';' : u','; break;
        default: text += token.spelling; break;
        }
    }
    return text;
}

QString Formula::text() const { return render(false, false); }
QString Formula::typedText() const { return render(true, false); }
QString Formula::fileText() const { return render(false, true); }

// One entry for each reference or range, in the order of the text, with repeats kept; lost ones
// are left out as they name no cell. The corners of a range are put in order, so D9:B2 gives rows
// 2 to 9 and columns 2 to 4.
std::vector<CellRange> Formula::precedents() const
{
    std::vector<CellRange> ranges;
    for (const Token& token : m_tokens) {
        if (token.kind == Token::Kind::Reference && !token.first.broken)
            ranges.push_back({token.first.row, token.first.col, token.first.row, token.first.col});
        else if (token.kind == Token::Kind::Range && !token.first.broken && !token.last.broken)
            ranges.push_back({std::min(token.first.row, token.last.row), std::min(token.first.col, token.last.col),
                std::max(token.first.row, token.last.row), std::max(token.first.col, token.last.col)});
    }
    return ranges;
}

} // namespace sheet
