#pragma once

// The rich-text boxes:
// - RichTextControl: the word processor's text control, edited on its page's width.
// - SelectionFontDialog: the font dialog of the rich-text boxes (agenda, notes).
// - TextToolPictures: the pictures of those windows' caption-less buttons.
// For the windows of the word processor, the agenda and the notes.

#include "core/windows/richtext/RichTextControl.h"
#include "core/windows/richtext/SelectionFontDialog.h"
#include "core/windows/richtext/TextToolPictures.h"
