/*
 * Enables or disables a field and recolours its background, reading the normal colour from the
 * application's palette because the field's own may still hold the grey.
 */
#include "core/windows/fields/FieldInUse.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

void ShowFieldInUse(QWidget* field, bool inUse)
{
    field->setEnabled(inUse);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, inUse ? QApplication::palette(field).color(QPalette::Base) : QColor(224, 224, 224));
    field->setPalette(palette);
}
