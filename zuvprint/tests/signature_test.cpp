// Signatures of the certificate link, checked by the openssl program over
// keys it made itself.
#include "ksef/signature.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ksef/crypto.h"
#include "openssl_tool.h"
#include "program_run.h"

namespace zuvprint::testing {
namespace {

constexpr const char* kText =
    "qr-test.ksef.mf.gov.pl/certificate/Nip/8982143767/8982143767/01F4A3C59E21B7D6/"
    "-JcbH0VWPqGdQEdU25qcaC-pHQ0rW31GiyzRZAbY9fE";
constexpr const char* kPassword = "ZłotyŁęg-2026";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Signature : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::string Key(const std::string& name) const { return (dir / (name + ".pem")).string(); }
  std::string Cert(const std::string& name) const { return (dir / (name + ".crt")).string(); }
};

TEST_F(Signature, EachKeyKindGivesASignatureThatOpensslAccepts) {
  struct Case {
    std::string algorithm;
    std::size_t bytes;  // of the signature
  } cases[] = {{"EC", 64}, {"EC-384", 96}, {"RSA", 256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.algorithm);
    MakeKeyAndCertificate(Key(c.algorithm), kPassword, c.algorithm);
    WynikPodpisu w = PodpiszECDSA(kText, Key(c.algorithm), kPassword);
    ASSERT_TRUE(w.podpisano) << w.tekst;
    EXPECT_EQ(w.tekst.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(DecodeBase64URLToBytes(w.tekst).size(), c.bytes);
    EXPECT_TRUE(SignatureVerifies(kText, w.tekst, Cert(c.algorithm), dir.Path()));
    EXPECT_FALSE(SignatureVerifies(std::string(kText) + "x", w.tekst, Cert(c.algorithm), dir.Path()));
  }
}

TEST_F(Signature, KeyFormsThatALinkCanNameOrHold) {
  MakeKeyAndCertificate(Key("ec"), kPassword, "EC");
  // The traditional form, with its own encryption headers.
  Openssl({"pkey", "-in", Key("ec"), "-passin", std::string("pass:") + kPassword, "-aes256", "-passout",
           std::string("pass:") + kPassword, "-traditional", "-out", Key("traditional")});
  ASSERT_NE(Slurp(Key("traditional")).find("Proc-Type: 4,ENCRYPTED"), std::string::npos);
  std::string pem = Slurp(Key("ec"));
  std::string oneLine = pem;
  for (auto& ch : oneLine)
    if (ch == '\n') ch = ' ';
  std::string traditionalOneLine = Slurp(Key("traditional"));
  for (auto& ch : traditionalOneLine)
    if (ch == '\n') ch = ' ';

  for (const std::string& value : {Key("traditional"), pem, oneLine, traditionalOneLine}) {
    SCOPED_TRACE(value.substr(0, 40));
    WynikPodpisu w = PodpiszECDSA(kText, value, kPassword);
    ASSERT_TRUE(w.podpisano) << w.tekst;
    EXPECT_TRUE(SignatureVerifies(kText, w.tekst, Cert("ec"), dir.Path()));
  }
}

TEST_F(Signature, TheSampleKeyOpensWithThePasswordItsSettingsStore) {
  const std::string key = std::string(ZUV_EXAMPLES_DIR) + "/ksef/klucz-ec.pem";
  WynikPodpisu w = PodpiszECDSA(kText, key, OdkodujHaslo("pOfi36HrB8uUmoqTSQ=="));
  ASSERT_TRUE(w.podpisano) << w.tekst;
  EXPECT_TRUE(SignatureVerifies(kText, w.tekst, std::string(ZUV_EXAMPLES_DIR) + "/ksef/klucz-ec.crt", dir.Path()));
}

TEST_F(Signature, FailuresComeBackAsReasonsNeverAsSignatures) {
  MakeKeyAndCertificate(Key("ec"), kPassword, "EC");
  MakeKeyAndCertificate(Key("ed"), kPassword, "ED25519");
  dir.Write("garbage.pem", "-----BEGIN PRIVATE KEY-----\nnot base64 at all\n-----END PRIVATE KEY-----\n");
  struct Case {
    std::string key, password, reason;
  } cases[] = {
      {Key("ec"), "wrong", "Nie można wczytać klucza prywatnego"},
      {Key("ec"), "", "Nie można wczytać klucza prywatnego"},
      {Key("missing"), kPassword, "Nie można odczytać pliku klucza prywatnego: " + Key("missing")},
      {dir.Path().string(), kPassword, "Nie można odczytać pliku klucza prywatnego"},
      {"", kPassword, "Nie można odczytać pliku klucza prywatnego"},
      {(dir / "garbage.pem").string(), kPassword, "Nie można wczytać klucza prywatnego"},
      {Key("ed"), kPassword, "Nieobsługiwany rodzaj klucza prywatnego: ED25519"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " / " + c.password);
    WynikPodpisu w = PodpiszECDSA(kText, c.key, c.password);
    EXPECT_FALSE(w.podpisano);
    EXPECT_NE(w.tekst.find(c.reason), std::string::npos) << w.tekst;
  }
}

}  // namespace
}  // namespace zuvprint::testing
