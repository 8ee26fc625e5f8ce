#pragma once
// A test whose process has the command line (and desktop) the test gives it: a FakePlatform
// is installed and the cached command line is forgotten before and after.

#include "FakePlatform.h"
#include "Helper.Configuracao.h"

#include <gtest/gtest.h>

#include <memory>

class FakeCommandLineTest : public ::testing::Test {
protected:
    FakePlatform& Start(const QString& commandLine, const QString& desktop = QStringLiteral("/home/caixa/Desktop"))
    {
        auto fake = std::make_unique<FakePlatform>();
        fake->commandLine = commandLine;
        fake->desktop = desktop;
        FScope.reset();  // the previous fake goes back out before the next one comes in
        FScope = std::make_unique<ScopedPlatform>(std::move(fake));
        TConfiguracao::ResetCache();
        return FScope->get<FakePlatform>();
    }
    void TearDown() override
    {
        FScope.reset();
        TConfiguracao::ResetCache();
    }
    std::unique_ptr<ScopedPlatform> FScope;
};
