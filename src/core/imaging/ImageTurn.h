#pragma once

#include <QColor>
#include <QImage>

// `image` turned clockwise by `hundredthsOfDegree` (9000: a quarter turn) on a canvas enlarged
// so that nothing is cut; the canvas outside the turned image takes `fill`. Quarter turns move
// pixels exactly, other angles are drawn smoothly.
QImage TurnImage(const QImage& image, int hundredthsOfDegree, const QColor& fill);
