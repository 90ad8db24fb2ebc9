// The release folder's description is accepted by the updater built beside it, and names
// the installer lying beside it, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "updater/maker_public_key.h"
#include "updater/release_acceptance.h"

namespace {

std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST(ReleaseSignature, TheBuildsDescriptionIsGenuineForAnOlderInstallation) {
  const std::string text = ReadFile(TARNWICK_RELEASE_DESCRIPTION);
  const ReleaseDescription release = AcceptRelease(text, kMakerPublicKey, ProgramVersion{0, 0, 1}, Now());
  EXPECT_EQ(FormatProgramVersion(release.version), TARNWICK_VERSION);

  const std::string installer = ReadFile(TARNWICK_INSTALLER);
  EXPECT_EQ(installer.size(), release.installer_size);
  EXPECT_EQ(Sha256Of(installer), release.installer_sha256);
  const std::string installer_name = std::string("/tarnwick-") + TARNWICK_VERSION + "-setup.exe";
  EXPECT_EQ(release.installer_path, std::string("/tarnupd") + installer_name);
}

TEST(ReleaseSignature, TheSameVersionIsNotOfferedAgain) {
  const std::string text = ReadFile(TARNWICK_RELEASE_DESCRIPTION);
  ProgramVersion built;
  ASSERT_TRUE(ParseProgramVersion(TARNWICK_VERSION, built));
  try {
    AcceptRelease(text, kMakerPublicKey, built, Now());
    ADD_FAILURE() << "the installed version was accepted again";
  } catch (const ReleaseRefused& refused) {
    EXPECT_EQ(refused.reason(), Refusal::NotNewer) << refused.what();
  }
}

}  // namespace
