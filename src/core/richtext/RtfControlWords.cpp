/*
 * Translates the name of an RTF control word into the action the reader takes for it. The table is
 * built once, at the first lookup, and is only read after that. Many words share one action, so
 * the reader's switches stay shorter than the list of words. A word that is not in the table gives
 * no value, and the reader decides by the context whether to ignore the word or skip its whole
 * group.
 */
#include "core/richtext/RtfControlWords.h"

#include <string_view>
#include <unordered_map>

namespace {

const std::unordered_map<std::string_view, RtfWord>& words()
{
    // The keys are views of string literals, which live as long as the program, so no text is
    // copied. Each name stands here once; of two entries with the same name just one would be
    // kept. Words with one action are not told apart later: a wavy or double underline becomes a
    // plain one, a section end works as a paragraph end, and of "li" and "lin" the one read last
    // wins. "shppict" is read through while "nonshppict" is skipped, so a picture written in both
    // forms comes in once.
    static const std::unordered_map<std::string_view, RtfWord> table = {
        {"ansi", RtfWord::Ansi}, {"mac", RtfWord::Mac}, {"pc", RtfWord::Pc}, {"pca", RtfWord::Pca}, {"ansicpg", RtfWord::AnsiCpg},
        {"deff", RtfWord::Deff}, {"paperw", RtfWord::PaperW}, {"paperh", RtfWord::PaperH}, {"margl", RtfWord::MargL},
        {"margr", RtfWord::MargR}, {"margt", RtfWord::MargT}, {"margb", RtfWord::MargB}, {"pgwsxn", RtfWord::SectionPaperW},
        {"pghsxn", RtfWord::SectionPaperH}, {"marglsxn", RtfWord::SectionMargL}, {"margrsxn", RtfWord::SectionMargR},
        {"margtsxn", RtfWord::SectionMargT}, {"margbsxn", RtfWord::SectionMargB},
        {"fonttbl", RtfWord::FontTable}, {"colortbl", RtfWord::ColourTable}, {"pict", RtfWord::Picture},
        {"field", RtfWord::Field}, {"fldinst", RtfWord::FieldInstruction}, {"fldrslt", RtfWord::FieldResult},
        {"shppict", RtfWord::Transparent}, {"object", RtfWord::Transparent}, {"result", RtfWord::Transparent},
        {"stylesheet", RtfWord::SkipDestination}, {"info", RtfWord::SkipDestination}, {"header", RtfWord::SkipDestination},
        {"headerl", RtfWord::SkipDestination}, {"headerr", RtfWord::SkipDestination}, {"headerf", RtfWord::SkipDestination},
        {"footer", RtfWord::SkipDestination}, {"footerl", RtfWord::SkipDestination}, {"footerr", RtfWord::SkipDestination},
        {"footerf", RtfWord::SkipDestination}, {"footnote", RtfWord::SkipDestination}, {"annotation", RtfWord::SkipDestination},
        {"listtable", RtfWord::SkipDestination}, {"listoverridetable", RtfWord::SkipDestination},
        {"revtbl", RtfWord::SkipDestination}, {"rsidtbl", RtfWord::SkipDestination}, {"xmlnstbl", RtfWord::SkipDestination},
        {"pn", RtfWord::SkipDestination}, {"pnseclvl", RtfWord::SkipDestination}, {"nonshppict", RtfWord::SkipDestination},
        {"xe", RtfWord::SkipDestination}, {"tc", RtfWord::SkipDestination}, {"txe", RtfWord::SkipDestination},
        {"userprops", RtfWord::SkipDestination}, {"template", RtfWord::SkipDestination}, {"objdata", RtfWord::SkipDestination},
        {"objclass", RtfWord::SkipDestination}, {"filetbl", RtfWord::SkipDestination}, {"pgdsctbl", RtfWord::SkipDestination},
        {"plain", RtfWord::Plain}, {"b", RtfWord::Bold}, {"i", RtfWord::Italic}, {"ul", RtfWord::Underline}, {"ulw", RtfWord::Underline},
        {"uld", RtfWord::Underline}, {"uldb", RtfWord::Underline}, {"ulth", RtfWord::Underline}, {"uldash", RtfWord::Underline},
        {"ulwave", RtfWord::Underline}, {"ulnone", RtfWord::UnderlineNone}, {"strike", RtfWord::Strike},
        {"striked", RtfWord::Strike}, {"fs", RtfWord::FontSize}, {"f", RtfWord::Font}, {"fcharset", RtfWord::FontCharset},
        {"cf", RtfWord::Foreground}, {"cb", RtfWord::Background}, {"highlight", RtfWord::Background},
        {"chcbpat", RtfWord::Background}, {"v", RtfWord::Hidden}, {"uc", RtfWord::UnicodeSkip}, {"u", RtfWord::Unicode},
        {"red", RtfWord::Red}, {"green", RtfWord::Green}, {"blue", RtfWord::Blue},
        {"pard", RtfWord::Pard}, {"ql", RtfWord::AlignLeft}, {"qr", RtfWord::AlignRight}, {"qc", RtfWord::AlignCentre},
        {"qj", RtfWord::AlignJustify}, {"li", RtfWord::LeftIndent}, {"lin", RtfWord::LeftIndent}, {"ri", RtfWord::RightIndent},
        {"rin", RtfWord::RightIndent}, {"fi", RtfWord::FirstIndent}, {"sb", RtfWord::SpaceBefore}, {"sa", RtfWord::SpaceAfter},
        {"sl", RtfWord::LineSpacing}, {"slmult", RtfWord::LineMultiple}, {"tx", RtfWord::TabPosition}, {"tb", RtfWord::TabPosition},
        {"tqr", RtfWord::TabRight}, {"tqc", RtfWord::TabCentre}, {"tqdec", RtfWord::TabDecimal},
        {"pagebb", RtfWord::PageBreakBefore}, {"intbl", RtfWord::InTable},
        {"par", RtfWord::Par}, {"sect", RtfWord::Par}, {"line", RtfWord::Line}, {"page", RtfWord::Page}, {"tab", RtfWord::Tab},
        {"cell", RtfWord::Cell}, {"row", RtfWord::Row}, {"nestcell", RtfWord::NestedCell}, {"nestrow", RtfWord::NestedRow},
        {"trowd", RtfWord::RowDefaults}, {"trgaph", RtfWord::RowGap}, {"cellx", RtfWord::CellEdge}, {"clbrdrt", RtfWord::CellBorder},
        {"clbrdrb", RtfWord::CellBorder}, {"clbrdrl", RtfWord::CellBorder}, {"clbrdrr", RtfWord::CellBorder},
        {"emdash", RtfWord::EmDash}, {"endash", RtfWord::EnDash}, {"bullet", RtfWord::Bullet}, {"lquote", RtfWord::LeftQuote},
        {"rquote", RtfWord::RightQuote}, {"ldblquote", RtfWord::LeftDoubleQuote}, {"rdblquote", RtfWord::RightDoubleQuote},
        {"emspace", RtfWord::EmSpace}, {"enspace", RtfWord::EnSpace},
        {"pngblip", RtfWord::Png}, {"jpegblip", RtfWord::Jpeg}, {"emfblip", RtfWord::OtherPictureKind},
        {"wmetafile", RtfWord::OtherPictureKind}, {"macpict", RtfWord::OtherPictureKind},
        {"dibitmap", RtfWord::OtherPictureKind}, {"wbitmap", RtfWord::OtherPictureKind},
        {"picw", RtfWord::PictureWidth}, {"pich", RtfWord::PictureHeight}, {"picwgoal", RtfWord::PictureGoalWidth},
        {"pichgoal", RtfWord::PictureGoalHeight}, {"picscalex", RtfWord::PictureScaleX}, {"picscaley", RtfWord::PictureScaleY},
    };
    // A new word with an action of its own needs a value in RtfWord and a case in RtfReader too:
    // the switch in bodyWord() passes over values it does not know, so a forgotten case shows no
    // error there.
    return table;
}

} // namespace

// The name must come without its backslash and number, and the match is exact, including upper and
// lower case: "fs" is found, "fs24" and "FS" are not.
std::optional<RtfWord> FindRtfWord(QByteArrayView word)
{
    // The view is built with its length, because the bytes point into a longer input and need not
    // end in a zero.
    const auto found = words().find(std::string_view(word.data(), word.size()));
    if (found == words().end())
        return std::nullopt;
    return found->second;
}
