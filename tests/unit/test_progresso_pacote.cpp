// The package download's progress: the total from what the file list carries, the share, the
// time left, and when the modes without a window print a line. Clocks are the test's own.
#include "Desassistido.Progresso.h"
#include "Service.Ambiente.Pacote.h"
#include "Service.Ambiente.Progresso.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct RelogioTeste {
    qint64 Agora = 0;
    std::function<qint64()> Funcao()
    {
        return [this] { return Agora; };
    }
};

TArquivoPacote Arquivo(const QVariant& Partes, const QVariant& Tamanho)
{
    return {1, QStringLiteral("a.exe"), Partes, QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"), Tamanho};
}

TProgressoPacote Estado(double Fracao)
{
    TProgressoPacote estado;
    estado.Fracao = Fracao;
    estado.Arquivos = 1;
    estado.Arquivo = 1;
    return estado;
}

// With sizes on every row the total is their sum and the share goes by bytes; a file that
// fails part-way counts as done once the next one begins.
TEST(ProgressoPacote, SizesOnTheRowsGiveTheTotalInBytes)
{
    RelogioTeste relogio;
    TMedidorProgresso medidor({Arquivo(2, 1000), Arquivo(1, 3000), Arquivo(0, 0)}, relogio.Funcao());
    EXPECT_EQ(medidor.Estado().Fracao, 0.0);
    EXPECT_EQ(medidor.Estado().BytesTotal, 4000);
    EXPECT_FALSE(medidor.Estado().TotalEstimado);

    medidor.IniciarArquivo(0);
    medidor.ParteRecebida(500);
    TProgressoPacote e = medidor.Estado();
    EXPECT_EQ(e.BytesRecebidos, 500);
    EXPECT_DOUBLE_EQ(e.Fracao, 0.125);
    EXPECT_EQ(e.Arquivo, 1);
    EXPECT_EQ(e.Arquivos, 3);
    EXPECT_EQ(e.Texto(), QStringLiteral("500 bytes de 3,9 KB · arquivo 1 de 3"));

    medidor.IniciarArquivo(1);  // the first file's second part never came
    EXPECT_DOUBLE_EQ(medidor.Estado().Fracao, 0.25);
    medidor.ParteRecebida(9000);  // more than the row said: the share of one file stays within it
    EXPECT_DOUBLE_EQ(medidor.Estado().Fracao, 1.0);
    EXPECT_EQ(medidor.Estado().BytesRecebidos, 9500);

    medidor.IniciarArquivo(2);
    medidor.Concluir();
    e = medidor.Estado();
    EXPECT_EQ(e.Percentual(), 100);
    EXPECT_EQ(e.Arquivo, 3);
    EXPECT_EQ(e.SegundosRestantes, -1);

    const TProgressoPacote grande{1288490, 3250586, false, 3, 8, 0.4, 75};
    EXPECT_EQ(grande.Texto(), QStringLiteral("1,2 MB de 3,1 MB · arquivo 3 de 8 · cerca de 1 min 15 s restantes"));
}

// Without a usable size on every row, the share goes by parts and the total is the mean part
// received so far times the parts of the package.
TEST(ProgressoPacote, WithoutSizesTheTotalIsEstimatedFromTheParts)
{
    struct Caso {
        const char* nome;
        QVariant tamanho;
    };
    for (const Caso& caso : {Caso{"no column", QVariant()}, Caso{"not a number", QStringLiteral("x")},
                             Caso{"negative", -5},
                             Caso{"beyond any file", QVariant::fromValue(std::numeric_limits<qint64>::max())}}) {
        SCOPED_TRACE(caso.nome);
        RelogioTeste relogio;
        TMedidorProgresso medidor({Arquivo(3, 900), Arquivo(1, caso.tamanho)}, relogio.Funcao());
        EXPECT_EQ(medidor.Estado().BytesTotal, 0) << "nothing to judge by yet";
        medidor.IniciarArquivo(0);
        medidor.ParteRecebida(100);
        medidor.ParteRecebida(300);
        const TProgressoPacote e = medidor.Estado();
        EXPECT_DOUBLE_EQ(e.Fracao, 0.5);
        EXPECT_TRUE(e.TotalEstimado);
        EXPECT_EQ(e.BytesTotal, 800);
        EXPECT_TRUE(e.Texto().startsWith(QStringLiteral("400 bytes de cerca de 800 bytes"))) << e.Texto().toStdString();
    }
}

// Time left: the pace so far, told only once two seconds of download lie behind.
TEST(ProgressoPacote, TimeLeftOnceThereIsEnoughBehind)
{
    RelogioTeste relogio;
    relogio.Agora = 50000;
    TMedidorProgresso medidor({Arquivo(4, 4000)}, relogio.Funcao());
    medidor.IniciarArquivo(0);
    relogio.Agora += 1500;
    medidor.ParteRecebida(1000);
    EXPECT_EQ(medidor.Estado().SegundosRestantes, -1) << "too soon";
    relogio.Agora += 500;
    EXPECT_EQ(medidor.Estado().SegundosRestantes, 6);  // a quarter in 2 s: three quarters in 6 s
    medidor.ParteRecebida(1000);
    relogio.Agora += 999;
    EXPECT_EQ(medidor.Estado().SegundosRestantes, 3);  // half in 2.999 s: the rest rounded up
    EXPECT_TRUE(medidor.Estado().Texto().endsWith(QStringLiteral(" · cerca de 3 s restantes")));
    relogio.Agora += 200000;
    EXPECT_TRUE(medidor.Estado().Texto().endsWith(QStringLiteral(" · cerca de 3 min 23 s restantes")))
        << medidor.Estado().Texto().toStdString();
}

// A file or a pipe gets a line at each tenth of the package (one line for a jump over several),
// and the whole package once.
TEST(ImpressoraProgresso, FileOrPipeGetsALineAtEachTenth)
{
    RelogioTeste relogio;
    TImpressoraProgresso impressora(false, relogio.Funcao());
    const double fracoes[] = {0.0, 0.05, 0.1, 0.15, 0.19, 0.2, 0.55, 0.56, 0.99, 1.0, 1.0};
    QList<int> impressas;
    for (const double f : fracoes) {
        const QString linha = impressora.Linha(Estado(f));
        if (!linha.isEmpty())
            impressas << Estado(f).Percentual();
    }
    EXPECT_EQ(impressas, (QList<int>{10, 20, 55, 99, 100}));
    EXPECT_FALSE(impressora.Linha(Estado(0.1)).isEmpty()) << "a new download starts counting afresh";
    EXPECT_TRUE(impressora.Linha(Estado(0.15)).isEmpty());
}

// A terminal gets a line at most once a second whatever the share, and the whole package once.
TEST(ImpressoraProgresso, TerminalGetsALineAtMostOnceASecond)
{
    RelogioTeste relogio;
    TImpressoraProgresso impressora(true, relogio.Funcao());
    struct Passo {
        qint64 ms;  // clock advance before the state
        double fracao;
        bool linha;
    };
    const Passo passos[] = {{0, 0.0, true},    {10, 0.3, false},  {989, 0.5, false}, {1, 0.51, true},
                            {999, 0.52, false}, {2, 0.53, true},   {5000, 0.54, true}, {1, 1.0, true},
                            {5000, 1.0, false}};
    int i = 0;
    for (const Passo& p : passos) {
        relogio.Agora += p.ms;
        const QString linha = impressora.Linha(Estado(p.fracao));
        EXPECT_EQ(!linha.isEmpty(), p.linha) << "step " << i;
        ++i;
    }
    EXPECT_EQ(TImpressoraProgresso::Texto(Estado(0.4)), QStringLiteral("Baixando o pacote: 40% · 0 bytes · arquivo 1 de 1"));
}

}  // namespace
