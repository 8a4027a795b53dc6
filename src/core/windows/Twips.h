#pragma once

class QWidget;

// Window geometry is designed in twips: 1440 to the logical inch of the primary screen.
double TwipsPerPixelX();
double TwipsPerPixelY();

int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(double pixels);
double PixelsToTwipsY(double pixels);

// Sets a widget's place and size, all given in twips, relative to its parent (or the screen).
void PlaceInTwips(QWidget* widget, double left, double top, double width, double height);
