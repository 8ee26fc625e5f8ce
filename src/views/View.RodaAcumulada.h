#pragma once
// Wheel steps from devices that turn less than a whole notch at a time (touchpads, smooth
// wheels): what falls short of a step is kept for the next event, so that many small turns
// add up to the steps one notch gives. A turn the other way drops what was kept.

class QWheelEvent;

class TRodaAcumulada {
public:
    // A device that reports only pixels (no angle) moves one step per PixelsPorPasso pixels.
    explicit TRodaAcumulada(int PixelsPorPasso) : FPixelsPorPasso(PixelsPorPasso) {}

    // Whole vertical steps now due: positive up (away from the user), negative down.
    int Passos(const QWheelEvent* event);

    static constexpr int Entalhe = 120;  // one notch, in eighths of a degree

private:
    static int Acumular(int& Resto, int Delta, int PorPasso);

    int FPixelsPorPasso;
    int FAngulo = 0;
    int FPixels = 0;
};
