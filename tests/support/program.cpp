/*
 * Runs a program to its end and gathers its exit code and both outputs; OutputOf adds the check
 * that it succeeded.
 */
#include "support/program.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace kavina::test {

ProgramResult RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options) {
    constexpr int kHangMilliseconds = 300'000;

    QStringList words;
    for (const std::string& argument : arguments)
        words.append(QString::fromStdString(argument));
    // The list must not be empty, since its first word is taken as the program.
    const QString program = words.takeFirst();

    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(options.folder.string()));
    process.start(program, words);
    if (!process.waitForStarted())
        return {-1, {}, process.errorString().toStdString()};
    process.write(options.input.data(), std::ssize(options.input));
    // A program that reads its input to the end would otherwise wait for more.
    process.closeWriteChannel();

    // A crash and five minutes without an end both give -1, along with what was written until
    // then.
    const bool ended =
        process.waitForFinished(kHangMilliseconds) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string OutputOf(const std::vector<std::string>& arguments, const ProgramOptions& options) {
    const ProgramResult result = RunProgram(arguments, options);
    // EXPECT_EQ marks the test as failed but does not stop it, so the caller still gets the
    // output.
    EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(arguments) << '\n'
                                  << result.output << result.errors;
    return result.output;
}

} // namespace kavina::test
