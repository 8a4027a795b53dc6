#pragma once

class QWidget;

// Window geometry is designed in twips: 1440 to the logical inch of the primary screen.
double TwipsPerPixelX();
double TwipsPerPixelY();

int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(double pixels);
double PixelsToTwipsY(double pixels);

// A control's place and size as the window was designed, in twips.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Sets a widget's place and size, all given in twips, relative to its parent (or the screen).
void PlaceInTwips(QWidget* widget, double left, double top, double width, double height);
void PlaceInTwips(QWidget* widget, const TwipsRect& place);
