#pragma once
// Addresses of the vendor's help pages. The sites are build settings; the paths are fixed
// because the pages live there.

#include <QString>

class TConstantesVoqClass {
public:
    // Help articles on the product site.
    static QString GetUrlGrFinger();      // registering "grFingerX.dll" failed
    static QString GetUrlMidas();         // registering "midas.dll" failed
    static QString GetUrlFonteOrator();   // installing the fonts failed
    static QString GetUrlDicaVesk();      // writing the video shortcut failed

    static QString GetUrlSuporteTecnico();   // customer area and support, company site
    static QString GetUrlAjudaIpServidor();  // how to find the server's address, help wiki

    // A page of a configured site; a site given with a trailing "/" gives no doubled slash.
    static QString NoSite(const char* Site, QLatin1String Caminho);
};
