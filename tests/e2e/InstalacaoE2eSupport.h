#pragma once
// What a successful shop installation leaves on the workstation sandbox and on the server,
// whichever way it was driven (the unattended run or the wizard's windows).

#include "E2eSupport.h"
#include "LnkInfo.h"

#include <QRegularExpression>

namespace e2e {

inline const QStringList KPrograma{QStringLiteral("Ajuda/Leiame.txt"), QStringLiteral("ORATOR10.TTF"),
                                   QStringLiteral("ORATOR15.TTF"), QStringLiteral("Vazio.dat"), QStringLiteral("Vendas.exe"),
                                   QStringLiteral("VendasBalcao.exe"), QStringLiteral("conf_vendas.ini"),
                                   QStringLiteral("connection.conf"), QStringLiteral("grFingerX.dll"),
                                   QStringLiteral("midas.dll"), QStringLiteral("sistema_voq.ini"), QStringLiteral("version.upd")};

inline const QStringList KAtalhos{QStringLiteral("Balcão.lnk"), QStringLiteral("Caixa.lnk"), QStringLiteral("SistemaVOQ.lnk"),
                                  QStringLiteral("VendasNFe.lnk"), QStringLiteral("Vesk Farma Voq - YouTube.URL")};

// The install folder's files, relative to it.
inline QStringList ArquivosDoTerminal()
{
    QStringList arquivos;
    for (const QString& arquivo : KPrograma)
        arquivos << QStringLiteral("SistemaVOQ_ret/") + arquivo;
    return arquivos;
}

inline qint64 Contar(const IConnectionParamPtr& servidor, const QString& sql)
{
    return TDatabase::GetValue(*TDatabase::GetConnection(servidor), sql).toLongLong();
}

// The shortcuts as Windows reads them: targets and working folders on the workstation's drive
// letter, never the sandbox's own folders.
inline void ConferirAtalhos(const Estacao& estacao, const QString& drive)
{
    const QString pasta = drive + QStringLiteral(":\\SistemaVOQ\\SistemaVOQ_ret\\");
    const QMap<QString, QString> programas{{QStringLiteral("Balcão.lnk"), QStringLiteral("VendasBalcao.exe")},
                                           {QStringLiteral("Caixa.lnk"), QStringLiteral("Vendas.exe")},
                                           {QStringLiteral("VendasNFe.lnk"), QStringLiteral("VendasNFe.exe")},
                                           {QStringLiteral("SistemaVOQ.lnk"), QStringLiteral("SistemaVoq.exe")}};
    for (auto it = programas.cbegin(); it != programas.cend(); ++it) {
        const QString link = estacao.Caminho(QStringLiteral("Desktop/") + it.key());
        const QString report = LnkInfo(link);
        if (report.isEmpty()) {
            ADD_FAILURE() << "lnkinfo (liblnk-utils) could not read " << it.key().toStdString();
            continue;
        }
        EXPECT_EQ(LnkField(report, QStringLiteral("Local path")), pasta + it.value()) << it.key().toStdString();
        EXPECT_EQ(LnkField(report, QStringLiteral("Working directory")), pasta) << it.key().toStdString();
    }
}

// The files, the desktop, the journal, connection.conf and the rows of one installation on
// the shop schema that servidor names.
inline void ConferirInstalacao(const Estacao& estacao, const QString& drive, const IConnectionParamPtr& servidor,
                               int usuarioId, const QString& usuarioNome)
{
    const QString schema = servidor->GetDatabase();
    EXPECT_EQ(Arvore(estacao.Caminho(QStringLiteral("drives/%1/SistemaVOQ").arg(drive))), ArquivosDoTerminal());
    EXPECT_EQ(estacao.Desktop(), KAtalhos);
    EXPECT_TRUE(QFile::exists(estacao.Caminho(QStringLiteral("Windows/System32/midas.dll"))));

    const QStringList journal = estacao.Journal();
    EXPECT_EQ(journal.filter(QStringLiteral("runas")), QStringList{}) << "the installer never relaunches itself here";
    EXPECT_EQ(journal.filter(QRegularExpression(QStringLiteral("^exec: \"[^\"]*/Windows/System32/regsvr32.exe\" /s "))).size(), 2);
    EXPECT_EQ(journal.filter(QRegularExpression(QStringLiteral("^font: .*ORATOR1[05].TTF$"))).size(), 2);
    EXPECT_EQ(journal.filter(QRegularExpression(QStringLiteral("^link: "))).size(), 4);
    ConferirAtalhos(estacao, drive);

    const QString conf = Arquivo(estacao.Caminho(QStringLiteral("drives/%1/SistemaVOQ/SistemaVOQ_ret/connection.conf").arg(drive)));
    // The file keeps its values as hexadecimal text.
    EXPECT_TRUE(conf.contains(QStringLiteral("Databasename=") + QString::fromLatin1(schema.toUtf8().toHex().toUpper())))
        << conf.toStdString();

    EXPECT_EQ(Contar(servidor, QStringLiteral("SELECT COUNT(*) FROM identificacao_terminais WHERE mac_address = '00155D0A1B2C' "
                                              "AND pc_name = 'CAIXA07'")),
              1);
    EXPECT_EQ(Contar(servidor, QStringLiteral("SELECT COUNT(*) FROM dados_hardware")), 0);
    auto linhas = TDatabase::Get(*TDatabase::GetConnection(servidor),
                                 QStringLiteral("SELECT usuario_id, usuario_nome, usuario_vesk, tipo_instalacao, "
                                                "flags_instalacao, filial_id FROM instalador_terminal_log"));
    ASSERT_FALSE(linhas->Eof());
    EXPECT_EQ(linhas->Field(0).toInt(), usuarioId);
    EXPECT_EQ(linhas->Field(1).toString(), usuarioNome);
    EXPECT_EQ(linhas->Field(2).toString(), QStringLiteral("N"));
    EXPECT_EQ(linhas->Field(3).toString(), QStringLiteral("L"));
    EXPECT_EQ(linhas->Field(4).toString(), QStringLiteral("BCR"));
    EXPECT_EQ(linhas->Field(5).toInt(), 2);
    linhas->Next();
    EXPECT_TRUE(linhas->Eof()) << "one log row per installation";
}

}  // namespace e2e
