// A local SEFAZ test double: the authorisation, receipt query and protocol query services of
// layout 4.00 over HTTPS on 127.0.0.1, with client certificates required from a given CA.
#include "SimAuthority.h"
#include "SimOptions.h"
#include "SoapMessage.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

using namespace sefazsim;

namespace {

// The two arrays pair up by index: headerProblem finds a service here and takes the operation at
// the same position, and answer tests positions 0 and 1 by number. Reorder or extend them
// together.
const char *const services[] = {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4"};
const char *const operations[] = {"nfeAutorizacaoLote", "nfeRetAutorizacaoLote", "nfeConsultaNF"};
const auto started = std::chrono::steady_clock::now();
// httplib calls handlers from several worker threads, so the print and flush of one request are
// kept together under this lock.
std::mutex logMutex;

// One line per request on standard output, for tests that count requests and their spacing.
void logRequest(const std::string &service, const std::string &result) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  std::lock_guard lock(logMutex);
  std::printf("%lld %s %s\n", static_cast<long long>(ms), service.c_str(), result.c_str());
  std::fflush(stdout);
}

// Equal apart from ASCII case. The casts matter because std::tolower is undefined for negative
// char values.
bool sameText(const std::string &a, const std::string &b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The service named by the last segment of the path ("/ws/NFeAutorizacao4.asmx").
std::string serviceOfPath(const std::string &path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken.
  std::string last = path.substr(path.find_last_of('/') + 1);
  if (last.size() > 5 && sameText(last.substr(last.size() - 5), ".asmx"))
    last.resize(last.size() - 5);
  // The spelling of the table is returned, not that of the request, so later exact comparisons
  // work: "/ws/nfeautorizacao4.ASMX" gives "NFeAutorizacao4". An unknown name gives an empty
  // string, which the handler turns into a 404.
  for (const char *service : services)
    if (sameText(last, service))
      return service;
  return {};
}

// The three characters after the first "<cStat>" tag, which is 7 characters long:
// "<cStat>104</cStat>" gives "104". An answer without the tag is logged as "?".
std::string statusOf(const std::string &result) {
  const size_t start = result.find("<cStat>");
  return start == std::string::npos ? "?" : result.substr(start + 7, 3);
}

// False makes the server report itself invalid, which main checks. The certificate and the key are
// both loaded before they are checked against each other.
bool configureTls(SSL_CTX &ctx, const SimOptions &o) {
  if (SSL_CTX_use_certificate_chain_file(&ctx, o.certFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(&ctx, o.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(&ctx) != 1 ||
      SSL_CTX_load_verify_locations(&ctx, o.clientCaFile.c_str(), nullptr) != 1)
    return false;
  // These are only the CA names sent to the client when its certificate is asked for; the
  // verification uses the locations loaded above. The context takes ownership of the list.
  SSL_CTX_set_client_CA_list(&ctx, SSL_load_client_CA_file(o.clientCaFile.c_str()));
  // Without the second flag a client that sends no certificate would still complete the handshake.
  SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
  // An empty option allows 1.2 up to 1.3. "1.3" fixes both ends to 1.3, and any other text fixes
  // both to 1.2.
  const int version = o.tlsVersion == "1.3" ? TLS1_3_VERSION : TLS1_2_VERSION;
  SSL_CTX_set_min_proto_version(&ctx, version);
  SSL_CTX_set_max_proto_version(&ctx, o.tlsVersion.empty() ? TLS1_3_VERSION : version);
  return true;
}

// "/mover/<status>?para=<address>" answers that status with the address as Location, or with its
// own address when none is given: the redirect paths of the transport's tests.
void redirect(const httplib::Request &req, httplib::Response &res) {
  // The first group of the route's pattern, which matches digits only.
  res.status = std::stoi(req.matches[1]);
  // The target keeps the query string, so without "para" the client is sent to exactly the address
  // it asked for and loops.
  const std::string self = "https://" + req.get_header_value("Host") + req.target;
  res.set_header("Location", req.has_param("para") ? req.get_param_value("para") : self);
  logRequest(req.method + " " + req.path, std::to_string(res.status));
}

// Answers one SOAP request in a fixed order: service from the path, transport fault, headers,
// envelope, then the authority. The server keeps a copy of the handler, which holds only
// references, so the options and the authority must outlive the server.
class Handler {
public:
  Handler(const SimOptions &options, SimAuthority &authority)
      : o_(options), authority_(authority) {}

  void operator()(const httplib::Request &req, httplib::Response &res) const {
    const std::string service = serviceOfPath(req.path);
    if (service.empty()) {
      res.status = 404;
      logRequest(req.path, "404");
      return;
    }
    // The fault comes before the header and body checks, so it strikes malformed requests too. A
    // delay returns false and the request is then handled normally.
    if (faultHits(service) && spoil(service, req, res))
      return;
    std::string problem = headerProblem(service, req);
    if (!problem.empty())
      return fault(res, service, problem);
    // Owns the tree that message points into, so it has to live until answer has returned.
    const XmlDocPtr envelope = parseXml(req.body);
    const xmlNode *message = requestMessage(envelope.get(), service, problem);
    if (message == nullptr)
      return fault(res, service, problem);
    // An exception from the authority becomes a SOAP fault carrying its text.
    try {
      const std::string result = answer(service, message);
      res.set_content(answerEnvelope(service, result, o_.answerStyle),
                      "application/soap+xml; charset=utf-8");
      logRequest(service, statusOf(result));
    } catch (const std::exception &e) {
      fault(res, service, e.what());
    }
  }

private:
  // An empty faultService applies the fault to every service.
  bool faultHits(const std::string &service) const {
    return o_.scenario.fault != TransportFault::None &&
           (o_.faultService.empty() || sameText(o_.faultService, service));
  }

  // Applies the transport fault; true when no answer is to follow.
  bool spoil(const std::string &service, const httplib::Request &req,
             httplib::Response &res) const {
    switch (o_.scenario.fault) {
    case TransportFault::Http500:
      fault(res, service, "Erro interno no servidor da SEFAZ simulada");
      return true;
    case TransportFault::Drop:
      // Cuts the socket beneath the TLS layer in both directions, so the client loses the
      // connection without an HTTP response.
      shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
      logRequest(service, "queda");
      return true;
    case TransportFault::Delay:
      std::this_thread::sleep_for(std::chrono::milliseconds(o_.delayMs));
      return false;
    case TransportFault::None:
      break;
    }
    return false;
  }

  // SOAP 1.2 media type; a SOAPAction header, when sent, quoted and naming the operation.
  static std::string headerProblem(const std::string &service, const httplib::Request &req) {
    // A prefix test: rfind from position 0 can only match at the start, so parameters such as ";
    // charset=utf-8" may follow.
    if (req.get_header_value("Content-Type").rfind("application/soap+xml", 0) != 0)
      return "Content-Type deve ser application/soap+xml";
    if (!req.has_header("SOAPAction"))
      return {};
    // The service comes from serviceOfPath, so the search finds it and the index is valid for
    // operations.
    const size_t index =
        std::find(std::begin(services), std::end(services), service) - std::begin(services);
    const std::string expected =
        "\"" + std::string(wsdlPrefix) + service + "/" + operations[index] + "\"";
    return req.get_header_value("SOAPAction") == expected ? std::string() : "SOAPAction invalida";
  }

  // A service that is neither of the first two must be the third, since unknown names were refused
  // earlier.
  std::string answer(const std::string &service, const xmlNode *message) const {
    if (service == services[0])
      return authority_.autorizacao(message);
    if (service == services[1])
      return authority_.retAutorizacao(message);
    return authority_.consultaProtocolo(message);
  }

  static void fault(httplib::Response &res, const std::string &service, const std::string &reason) {
    res.status = 500;
    res.set_content(faultEnvelope(reason), "application/soap+xml; charset=utf-8");
    logRequest(service, "500 " + reason);
  }

  const SimOptions &o_;
  SimAuthority &authority_;
};

} // namespace

// Exit codes: 2 when the setup fails, 1 when listening ends in failure, 0 when it ends normally.
int main(int argc, char **argv) {
  SimOptions options;
  std::string problem;
  if (!parseOptions(argc, argv, options, problem)) {
    std::cerr << problem << "\n" << usage;
    return 2;
  }
  AuthoritySchemas schemas;
  if (!schemas.load(options.schemasDir, problem)) {
    std::cerr << "schema not readable: " << problem << "\n";
    return 2;
  }
  SimAuthority authority(schemas, options.scenario, options.pending, options.wrongDigest);
  if (!options.keptLog.empty() && !authority.logKeptTo(options.keptLog)) {
    std::cerr << "cannot write " << options.keptLog << "\n";
    return 2;
  }

  // The callback runs inside the constructor, so the TLS setup is already decided when is_valid is
  // asked.
  httplib::SSLServer server([&](SSL_CTX &ctx) { return configureTls(ctx, options); });
  if (!server.is_valid()) {
    std::cerr << "certificate, key or client CA not usable\n";
    return 2;
  }
  server.set_read_timeout(std::chrono::seconds(30));
  server.set_write_timeout(std::chrono::seconds(30));
  // Routes are tried in the order of registration, so these must precede the catch-all POST below,
  // which would otherwise take the redirect paths.
  server.Post("/mover/(\\d+)", redirect);
  server.Get("/mover/(\\d+)", redirect);
  server.Post(".*", Handler(options, authority));

  // Port 0 lets the system choose a free port; both ways of binding end in the real port or a
  // value that is not positive.
  const int port = options.port == 0
                       ? server.bind_to_any_port(options.host)
                       : (server.bind_to_port(options.host, options.port) ? options.port : -1);
  if (port <= 0) {
    std::cerr << "cannot listen on " << options.host << "\n";
    return 2;
  }
  // Printed after the bind, when the port is known, and flushed so that a caller reading a pipe
  // can learn a port chosen by the system.
  std::printf("listening https://%s:%d\n", options.host.c_str(), port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
