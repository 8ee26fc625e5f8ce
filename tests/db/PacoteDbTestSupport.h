#pragma once
// Update packages made for a test in a scratch copy of the update schema: rows of files with
// their parts as stored, zip archives holding whatever names they are given.
#include "AmbienteDbTestSupport.h"
#include "ZipTeste.h"

#include <QCryptographicHash>

namespace ambientetest {

inline QString Md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

enum class TMd5 { Certo, Errado, Nulo };

struct TLinha {
    int id;
    QString nome;
    qint64 partes;
    QList<QVariant> pedacos;  // the parts stored, a null QVariant for a NULL blob
    TMd5 md5 = TMd5::Certo;
};

// Adds to the update schema a released package (Pacote, Versao) that holds the rows given,
// plus the fixture's DLLs and fonts. Ids of rows already stored may be given again with new
// content: their parts and header are replaced.
inline void AcrescentarPacote(const ScratchSchema& Schema, int Pacote, qint64 Versao, const QList<TLinha>& linhas)
{
    auto conn = Schema.Connect();
    TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO pacote (pacote_id, versao, apagado, liberado) VALUES (:p, :v, 'N', 'S')"),
                          {Pacote, Versao});
    TDatabase::ExecuteSql(*conn, QStringLiteral(
        "INSERT INTO pacote_det (pacote_id, executavel_id) VALUES (:p, 102), (:p2, 103), (:p3, 104), (:p4, 105)"),
        {Pacote, Pacote, Pacote, Pacote});
    for (const TLinha& linha : linhas) {
        QByteArray inteiro;
        for (const QVariant& pedaco : linha.pedacos)
            inteiro += pedaco.toByteArray();
        const QVariant md5 = linha.md5 == TMd5::Nulo ? QVariant()
            : linha.md5 == TMd5::Errado           ? QVariant(Md5(inteiro + "x"))
                                                  : QVariant(Md5(inteiro));
        TDatabase::ExecuteSql(*conn, QStringLiteral("DELETE FROM executavel_cab WHERE executavel_id = :id"), {linha.id});
        TDatabase::ExecuteSql(*conn, QStringLiteral("DELETE FROM executavel_det WHERE executavel_id = :id"), {linha.id});
        TDatabase::ExecuteSql(*conn, QStringLiteral(
            "INSERT INTO executavel_cab (executavel_id, nome_arquivo, partes, md5_executavel, tamanho) "
            "VALUES (:id, :nome, :partes, :md5, :tamanho)"), {linha.id, linha.nome, linha.partes, md5, inteiro.size()});
        TDatabase::ExecuteSql(*conn, QStringLiteral("INSERT INTO pacote_det (pacote_id, executavel_id) VALUES (:p, :id)"),
                              {Pacote, linha.id});
        for (qsizetype i = 0; i < linha.pedacos.size(); ++i)
            TDatabase::ExecuteSql(*conn, QStringLiteral(
                "INSERT INTO executavel_det (executavel_id, parte_id, binario) VALUES (:id, :parte, :binario)"),
                {linha.id, static_cast<int>(i + 1), linha.pedacos[i]});
    }
}

// A scratch copy of the update schema whose newest released package (5, version 300) holds the
// rows given, plus the fixture's DLLs and fonts.
inline std::unique_ptr<ScratchSchema> PacoteNovo(const QList<TLinha>& linhas)
{
    auto schema = ScratchSchema::CopyOf(QStringLiteral("atualizador"));
    AcrescentarPacote(*schema, 5, 300, linhas);
    return schema;
}

}  // namespace ambientetest
