#include "UIdentificacaoServidorClass.h"

#include "Exceptions.h"
#include "QtCompat.h"
#include "UConnectionInfoClass.h"
#include "UDao.h"
#include "UDateTimeUtils.h"

#include <QCoreApplication>
#include <QDateTime>

#include <memory>

namespace {

std::unique_ptr<TIdentificacaoServidor> GInstancia;

double ParaDataHora(const QVariant& valor)
{
    if (QtCompat::Nulo(valor))
        return 0;
    if (valor.userType() == QMetaType::QDate)
        return DateTimeToDouble(valor.toDate().startOfDay());
    return DateTimeToDouble(valor.toDateTime());
}

}  // namespace

TIdentificacaoServidor& TIdentificacaoServidor::getIdentificacaoServidor()
{
    return Create();
}

TIdentificacaoServidor& TIdentificacaoServidor::Create()
{
    if (!GInstancia) {
        GInstancia.reset(new TIdentificacaoServidor());
        static const bool registrado = [] {
            qAddPostRoutine(&TIdentificacaoServidor::Free);
            return true;
        }();
        Q_UNUSED(registrado);
    }
    GInstancia->carregarAtributos();
    return *GInstancia;
}

void TIdentificacaoServidor::Free()
{
    GInstancia.reset();
}

void TIdentificacaoServidor::carregarAtributos()
{
    if (FAtributosCarregados)
        return;
    try {
        TConnectionInfo& info = TConnectionInfo::Create();
        const TResultSetPtr dados = TDao::GetDataSet(info.Conexao(),
                                                     QStringLiteral("select\n"
                                                                    "  filial_id\n"
                                                                    "  , cnpj_servidor\n"
                                                                    "  , tipo_servidor\n"
                                                                    "  , data_identificacao\n"
                                                                    "  , hash_identificacao\n"
                                                                    "from\n"
                                                                    "  identificacao_servidor"),
                                                     true);
        if (dados->Eof())
            throw EInstalador(QStringLiteral("Não foi possível encontrar a identificação do servidor."));
        FFilialFisicaId = dados->Field(0).toInt();
        FCnpjServidor = dados->Field(1).toString();
        FTipoServidor = dados->Field(2).toString();
        FDataIdentificacaoServidor = ParaDataHora(dados->Field(3));
        FHashServidor = dados->Field(4).toString();
        FAtributosCarregados = true;
    } catch (const std::exception& e) {
        throw EInstalador(QStringLiteral("Falha ao carregar dados de identificação do servidor.\r\nMotivo: ")
                          + ExceptionMessage(e));
    }
}
