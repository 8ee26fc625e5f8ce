// "connection.conf" as it may lie beside the terminal's programs: any bytes, read the way the
// program reads it at start-up (every value hexadecimal text). Every value read back is made
// of characters up to 255, so encoding it again must decode to the same text.
#include "FuzzSupport.h"

#include "UConnectionInfoClass.h"
#include "UConnectionTypes.h"

namespace {

void CheckRoundTrip(const char* field, const QString& value)
{
    for (const QChar c : value)
        if (c.unicode() > 0xFF)
            fuzz::Fail(field, QStringLiteral("decoded a character above 255: ") + value);
    const QString again = TConnectionInfo::DecodeValue(TConnectionInfo::EncodeValue(value));
    if (again != value)
        fuzz::Fail(field, value + QLatin1String(" -> ") + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Platform().programDir = fuzz::Folder();
    fuzz::WriteFile(TConnectionInfo::GetArquivoConfig(), fuzz::Bytes(data, size));

    TConnectionInfo::Free();
    TConnectionInfo& info = TConnectionInfo::Create();
    CheckRoundTrip("DatabaseIP", info.DatabaseIP());
    CheckRoundTrip("MacAdress", info.MacAdress());
    CheckRoundTrip("Databasename", info.Databasename());
    CheckRoundTrip("Usuario", info.Usuario());
    CheckRoundTrip("Senha", info.Senha());
    CheckRoundTrip("Name", info.NomeComputador());
    CheckRoundTrip("Cnpj", info.Cnpj());
    CheckRoundTrip("HostnameLocal", info.HostnameLocal());
    if (static_cast<int>(info.TipoBanco()) > static_cast<int>(TTipoBanco::tbMariaDb))
        fuzz::Fail("TipoBanco out of range");

    // The decoder on its own, over the whole input as one value.
    CheckRoundTrip("DecodeValue", TConnectionInfo::DecodeValue(fuzz::Utf8(data, size)));
    return 0;
}
