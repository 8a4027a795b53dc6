#pragma once

#include <QIcon>

// Pictures of the caption-less buttons of the rich-text windows (agenda, notes), drawn here.
enum class TextTool { AlignLeft, Centre, AlignRight, Font, Print, Today, SearchBackward, SearchForward };

QIcon TextToolPicture(TextTool tool);
