#include "View.RodaAcumulada.h"

#include <QWheelEvent>

int TRodaAcumulada::Passos(const QWheelEvent* event)
{
    // The angle comes on every platform; pixels alone only from devices that give no angle.
    const int angulo = event->angleDelta().y();
    if (angulo != 0) {
        FPixels = 0;
        return Acumular(FAngulo, angulo, Entalhe);
    }
    FAngulo = 0;
    return Acumular(FPixels, event->pixelDelta().y(), FPixelsPorPasso);
}

int TRodaAcumulada::Acumular(int& Resto, int Delta, int PorPasso)
{
    if (Delta == 0)
        return 0;
    if ((Resto < 0) != (Delta < 0))
        Resto = 0;
    Resto += Delta;
    const int passos = Resto / PorPasso;
    Resto -= passos * PorPasso;
    return passos;
}
