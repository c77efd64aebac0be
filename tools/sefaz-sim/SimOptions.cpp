/*
 * Turns the command line into a filled SimOptions or a reason for refusing it. A table pairs each
 * option that takes a value with a setter, and one loop runs the arguments through it, so fields
 * with no option given keep their defaults. Only after the loop are the required files checked,
 * the scenario name resolved and the reason text laid over it. The first problem found ends the
 * work, with the fields set so far left as they are.
 */
#include "SimOptions.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

namespace sefazsim {

const char *const usage =
    "usage: sefaz-sim --cert PEM --key PEM --client-ca PEM --schemas DIR [--host ADDR] [--port N]\n"
    "                 [--scenario 100|110|204|225|301|302|539|105|500|atraso|queda]\n"
    "                 [--reason TEXT] [--pending N] [--delay-ms N] [--fault-service NAME]\n"
    "                 [--answer-style plain|prefixed|escaped] [--wrong-digest] [--tls 1.2|1.3]\n"
    "                 [--kept-log FILE]\n";

namespace {

// strtol leaves end at the first character it could not use, so "80x" stops at the x and is
// refused. Empty text also leaves end at a terminator, which is why it is tested by itself. The
// value is written only on success.
bool toInt(const std::string &text, int &value) {
  char *end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0')
    return false;
  value = static_cast<int>(parsed);
  return true;
}

bool answerStyleByName(const std::string &name, AnswerStyle &style) {
  static const std::map<std::string, AnswerStyle> styles = {{"plain", AnswerStyle::Plain},
                                                            {"prefixed", AnswerStyle::Prefixed},
                                                            {"escaped", AnswerStyle::Escaped}};
  const auto found = styles.find(name);
  if (found == styles.end())
    return false;
  style = found->second;
  return true;
}

} // namespace

bool parseOptions(int argc, char **argv, SimOptions &o, std::string &problem) {
  using Setter = std::function<bool(const std::string &)>;
  const std::map<std::string, Setter> withValue = {
      {"--host",
       [&](const std::string &v) {
         o.host = v;
         return true;
       }},
      {"--port", [&](const std::string &v) { return toInt(v, o.port); }},
      {"--cert",
       [&](const std::string &v) {
         o.certFile = v;
         return true;
       }},
      {"--key",
       [&](const std::string &v) {
         o.keyFile = v;
         return true;
       }},
      {"--client-ca",
       [&](const std::string &v) {
         o.clientCaFile = v;
         return true;
       }},
      {"--schemas",
       [&](const std::string &v) {
         o.schemasDir = v;
         return true;
       }},
      {"--scenario",
       [&](const std::string &v) {
         o.scenarioName = v;
         return true;
       }},
      {"--reason",
       [&](const std::string &v) {
         o.reason = v;
         return true;
       }},
      {"--pending", [&](const std::string &v) { return toInt(v, o.pending); }},
      {"--delay-ms", [&](const std::string &v) { return toInt(v, o.delayMs); }},
      {"--fault-service",
       [&](const std::string &v) {
         o.faultService = v;
         return true;
       }},
      {"--answer-style", [&](const std::string &v) { return answerStyleByName(v, o.answerStyle); }},
      {"--kept-log",
       [&](const std::string &v) {
         o.keptLog = v;
         return true;
       }},
      {"--tls",
       [&](const std::string &v) {
         o.tlsVersion = v;
         return v == "1.2" || v == "1.3";
       }},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // The one option without a value has to be taken before the table lookup, because every setter
    // in the table consumes the next argument.
    if (name == "--wrong-digest") {
      o.wrongDigest = true;
      continue;
    }
    const auto setter = withValue.find(name);
    // The order of these tests matters: the setter is reached only when the name is known and a
    // value follows. The ++i steps over that value, so with "--port 8080" at 1 and 2 the loop goes
    // on at 3. A value is taken even if it looks like an option: "--host --port 80" makes "--port"
    // the host and then fails on "80".
    if (setter == withValue.end() || i + 1 >= argc || !setter->second(argv[++i])) {
      problem = "bad option: " + name;
      return false;
    }
  }
  if (o.certFile.empty() || o.keyFile.empty() || o.clientCaFile.empty() || o.schemasDir.empty()) {
    problem = "--cert, --key, --client-ca and --schemas are required";
    return false;
  }
  // Resolved here and not in the setter, so that the default name gets its scenario too and
  // --scenario and --reason may come in either order. The lookup overwrites the whole outcome, so
  // the reason must be applied after it.
  if (!scenarioByName(o.scenarioName, o.scenario)) {
    problem = "unknown scenario: " + o.scenarioName;
    return false;
  }
  if (!o.reason.empty())
    o.scenario.outcome.xMotivo = o.reason;
  return true;
}

} // namespace sefazsim
