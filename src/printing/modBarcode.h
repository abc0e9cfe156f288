#pragma once

// Barcodes (EAN-13, UPC-A, Code 128 in sets B and C) and turned text, drawn on any
// output device in millimetres. The symbol content (set plan, symbol values, module
// strings) comes from plain functions; the drawers only place it.

#include <QString>
#include <vector>

namespace printing {
class OutputDevice;
}

namespace modBarcode {

enum BarcodeAlign : int { barcodeAlignStart = 1, barcodeAlignCentre = 2, barcodeAlignEnd = 3 };

enum BarcodeOrientation : int {
    barcodeHorizontal = 1,  // bars upright, text under them
    barcodeUpward = 2,      // turned a quarter to the left, text to the right (Code 128)
    barcodeDownward = 3,    // vertical reading downwards: not drawn
    barcodeBarsOnly = 4,    // horizontal without text (Code 128)
};

enum BarcodeResult : quint8 {
    barcodeDrawn = 0,
    barcodeEmpty = 1,
    barcodeWrongLength = 2,
    barcodeWrongCharacter = 3,
    barcodePlanMismatch = 4,
    barcodeWrongCheckDigit = 5,  // EAN-13, UPC-A: it would scan as nothing
};

// One letter "B" or "C" per character, or empty when a character is outside 32..126.
QString BuildCode128Modes(const QString &text);
// The symbol values for the text in its plan: start, data with switches, check.
std::vector<int> Code128Values(const QString &text, const QString &plan);
// Element widths in modules (bar, space, ...) of the values and the stop.
QString Code128Elements(const std::vector<int> &values);

// The text when it is exactly 13 digits, else empty.
QString ValidateDigits(const QString &text);
// The 95 modules ("1" dark) of 13 digits.
QString EanModules(const QString &digits);
// The last of 13 digits is the check digit of the twelve before it.
bool EanCheckDigitValid(const QString &digits);

// x (alignment 2, 3) or y (orientation 2, alignment 2) gets the start used.
// An orientation or alignment that is not defined for the symbol raises error 5.
quint8 DrawCode128(printing::OutputDevice &device, float &x, float &xBound, float &y, float &yBound, int align,
                   int orientation, float barHeight, float moduleWidth, const QString &text);
// On success xBound gets the right edge of the last bar, yBound the lower guard end.
quint8 DrawEan13(printing::OutputDevice &device, float &x, float &xBound, float &y, float &yBound, int align,
                 int orientation, float barHeight, float moduleWidth, const QString &text);
quint8 DrawUpcA(printing::OutputDevice &device, float &x, float &xBound, float &y, float &yBound, int align,
                int orientation, float barHeight, float moduleWidth, const QString &text);

// x gets the horizontal print offset for this text only.
void DrawAngledText(printing::OutputDevice &device, const QString &text, float x, float y, int escapement, int size);

} // namespace modBarcode
