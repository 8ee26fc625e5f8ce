// Preloaded into a test's child process: the child kills itself (SIGKILL, as a power cut or an
// end-task looks to the files) at the rename numbered INSTALADOR_TESTE_MATAR_NO_RENOMEAR. Every
// file the installer puts in place whole passes through a rename, so the renames number the
// points where a killed run can leave the disk. A file written new whole may instead be linked
// into place (Qt's files made without a name, O_TMPFILE): those links count too.
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

namespace {

void contar()
{
    static int alvo = -1;
    static int feitos = 0;
    if (alvo < 0) {
        const char* valor = getenv("INSTALADOR_TESTE_MATAR_NO_RENOMEAR");
        alvo = valor ? std::atoi(valor) : 0;
    }
    if (alvo > 0 && __atomic_add_fetch(&feitos, 1, __ATOMIC_SEQ_CST) == alvo)
        std::raise(SIGKILL);
}

template <typename F>
F Real(const char* Nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, Nome));
}

}  // namespace

extern "C" {

int rename(const char* de, const char* para)
{
    contar();
    int (*real)(const char*, const char*) = Real<int (*)(const char*, const char*)>("rename");
    return real(de, para);
}

int renameat(int pastaDe, const char* de, int pastaPara, const char* para)
{
    contar();
    int (*real)(int, const char*, int, const char*) = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return real(pastaDe, de, pastaPara, para);
}

int renameat2(int pastaDe, const char* de, int pastaPara, const char* para, unsigned int opcoes)
{
    contar();
    int (*real)(int, const char*, int, const char*, unsigned int) =
        Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return real(pastaDe, de, pastaPara, para, opcoes);
}

int linkat(int pastaDe, const char* de, int pastaPara, const char* para, int opcoes)
{
    contar();
    return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(pastaDe, de, pastaPara, para, opcoes);
}

}  // extern "C"
