// The floor for bench/download/run: the parts of every file of a package fetched by MariaDB
// Connector/C alone into memory, nothing hashed, nothing written, one statement per file whose
// rows are read as they arrive. No installer can move the same bytes faster over the same
// connection.
//
//   bench_floor HOST:PORT SCHEMA FILES
//       fetches the parts of files 1..FILES and prints "bytes=<n> parts=<n> seconds=<s>"
//
// The root password of the throwaway server comes from INSTALADOR_BENCH_PASSWORD.

#include <mysql.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Falha(MYSQL* Conn, const char* Onde)
{
    std::fprintf(stderr, "bench_floor: %s: %s\n", Onde, mysql_error(Conn));
    mysql_close(Conn);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_floor HOST:PORT SCHEMA FILES\n");
        return 2;
    }
    const std::string servidor = argv[1];
    const std::string::size_type doisPontos = servidor.rfind(':');
    const std::string host = servidor.substr(0, doisPontos);
    const unsigned porta = doisPontos == std::string::npos ? 3306 : std::stoul(servidor.substr(doisPontos + 1));
    const int arquivos = std::atoi(argv[3]);
    const char* senha = std::getenv("INSTALADOR_BENCH_PASSWORD");

    MYSQL* conn = mysql_init(nullptr);
    const unsigned tcp = MYSQL_PROTOCOL_TCP;
    const unsigned conexao = 10, leitura = 60;  // seconds: a stuck server ends the run
    mysql_options(conn, MYSQL_OPT_PROTOCOL, &tcp);
    mysql_options(conn, MYSQL_OPT_CONNECT_TIMEOUT, &conexao);
    mysql_options(conn, MYSQL_OPT_READ_TIMEOUT, &leitura);

    const auto inicio = std::chrono::steady_clock::now();
    if (!mysql_real_connect(conn, host.c_str(), "root", senha ? senha : "", argv[2], porta, nullptr, 0))
        return Falha(conn, "connect");
    unsigned long long bytes = 0, partes = 0;
    for (int arquivo = 1; arquivo <= arquivos; ++arquivo) {
        const std::string sql =
            "SELECT binario FROM executavel_det WHERE executavel_id = " + std::to_string(arquivo) + " ORDER BY parte_id";
        if (mysql_real_query(conn, sql.c_str(), sql.size()) != 0)
            return Falha(conn, "query");
        MYSQL_RES* resultado = mysql_use_result(conn);
        if (!resultado)
            return Falha(conn, "use_result");
        unsigned long long partesDoArquivo = 0;
        while (mysql_fetch_row(resultado) != nullptr) {
            bytes += mysql_fetch_lengths(resultado)[0];
            ++partesDoArquivo;
        }
        const bool erro = mysql_errno(conn) != 0;
        mysql_free_result(resultado);
        if (erro)
            return Falha(conn, "fetch");
        if (partesDoArquivo == 0) {
            std::fprintf(stderr, "bench_floor: file %d has no part\n", arquivo);
            mysql_close(conn);
            return 1;
        }
        partes += partesDoArquivo;
    }
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    mysql_close(conn);
    std::printf("bytes=%llu parts=%llu seconds=%.3f\n", bytes, partes, segundos);
    return 0;
}
