/*
 * Gives the RTF reader an enumeration to switch on in place of the words' text, with FindRtfWord()
 * as the way from one to the other.
 */
#pragma once

#include <QByteArrayView>

#include <optional>

// The control words the RTF reader acts on, by what they do; all other words are skipped.
enum class RtfWord {
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, PaperW, PaperH, MargL, MargR, MargT, MargB,
    SectionPaperW, SectionPaperH, SectionMargL, SectionMargR, SectionMargT, SectionMargB,
    // The contents of a Transparent group are read like the text around it; those of a
    // SkipDestination group are dropped.
    FontTable, ColourTable, Picture, Field, FieldInstruction, FieldResult, Transparent, SkipDestination,
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, FontSize, Font, FontCharset,
    Foreground, Background, Hidden, UnicodeSkip, Unicode, Red, Green, Blue,
    Pard, AlignLeft, AlignRight, AlignCentre, AlignJustify, LeftIndent, RightIndent, FirstIndent,
    SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabPosition, TabRight, TabCentre, TabDecimal,
    PageBreakBefore, InTable,
    Par, Line, Page, Tab, Cell, Row, NestedCell, NestedRow, RowDefaults, RowGap, CellEdge, CellBorder,
    EmDash, EnDash, Bullet, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote, EmSpace, EnSpace,
    Png, Jpeg, OtherPictureKind, PictureWidth, PictureHeight, PictureGoalWidth, PictureGoalHeight,
    PictureScaleX, PictureScaleY,
};

// No value means the word is unknown, which after \* makes the reader skip the group.
std::optional<RtfWord> FindRtfWord(QByteArrayView word);
