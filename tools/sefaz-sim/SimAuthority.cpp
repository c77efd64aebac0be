/*
 * Answers the authorization, receipt and status requests of the NF-e service from memory. A valid
 * batch is judged on arrival: every NFe gets its protocol at once, filed under a new receipt
 * number. Receipt queries hand those protocols out after a set number of "still processing"
 * answers, while status queries look up the access key directly. The three request methods lock
 * the same mutex, because they share the batches, the kept keys and the counters. Each answer is
 * validated against its own schema before it is returned.
 */
#include "SimAuthority.h"

#include "SignatureCheck.h"
#include "TotalRules.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace sefazsim {
namespace {

const std::string verAplic = "SEFAZ-SIM-1.0";
// Begins with a blank because it is appended straight after the name of an answer's root element.
const std::string ret = std::string(" versao=\"4.00\" xmlns=\"") + nfeNamespace + "\"";

// Brasília time with its offset, as the authorities write dhRecbto.
std::string nowBrasilia() {
  // The three hours are subtracted by hand and the result is formatted as if it were UTC, so the
  // time zone of the machine has no influence.
  const std::time_t utc = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::time_t local = utc - 3 * 3600;
  std::tm parts{};
  gmtime_r(&local, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S-03:00", &parts);
  return text;
}

// The issuer's CNPJ, model, series and number: what no two kept NF-e share.
std::string numberOfKey(const std::string &key) { return key.substr(6, 28); }

// The value is escaped, so pass plain text only; ready-made XML such as a protocol has to be
// concatenated instead.
std::string element(const char *name, const std::string &value) {
  return std::string("<") + name + ">" + escapeXml(value) + "</" + name + ">";
}

// xMotivo holds at most 255 characters; a schema message may be longer.
std::string reason(const std::string &text) {
  // Counts bytes, so accented text may end up with fewer than 255 characters but never with more.
  std::string cut = text.substr(0, 255);
  // Never end inside a UTF-8 sequence.
  while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
    cut.pop_back();
  // With the continuation bytes gone, a lead byte may remain at the end and goes too. A text that
  // ends in "ç" (C3 A7) first loses A7, then C3.
  if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0x80) != 0)
    cut.pop_back();
  return cut;
}

// The opening of an answer to a request that breaks its schema (status 215).
std::string schemaRejection(const std::string &root, const std::string &tpAmb,
                            const std::string &cUF, const std::string &message) {
  // Returns an unclosed element, to which the caller adds its remaining fields and the end tag. A
  // missing tpAmb or a cUF that is not two characters long is replaced, because the answer must
  // pass its schema even when the request did not.
  return "<" + root + ret + ">" + element("tpAmb", tpAmb.empty() ? "2" : tpAmb) +
         element("verAplic", verAplic) + element("cStat", "215") +
         element("xMotivo", reason("Rejeição: Falha no schema XML: " + message)) +
         element("cUF", cUF.size() == 2 ? cUF : "35") + element("dhRecbto", nowBrasilia());
}

// The request message as a document of its own, for schema validation.
XmlDocPtr messageDocument(const xmlNode *message) {
  XmlDocPtr doc = documentOf(message);
  if (!doc)
    throw std::runtime_error("mensagem da requisicao ilegivel");
  return doc;
}

} // namespace

bool AuthoritySchemas::load(const std::string &folder, std::string &missing) {
  // Pairs each member with its file. Loading stops at the first schema that fails and puts its
  // path in missing; the members after it are left as they were.
  const std::pair<SchemaPtr *, const char *> files[] = {
      {&enviNFe, "enviNFe_v4.00.xsd"},
      {&consReciNFe, "consReciNFe_v4.00.xsd"},
      {&consSitNFe, "consSitNFe_v4.00.xsd"},
      {&retEnviNFe, "retEnviNFe_v4.00.xsd"},
      {&retConsReciNFe, "retConsReciNFe_v4.00.xsd"},
      {&retConsSitNFe, "retConsSitNFe_v4.00.xsd"},
  };
  for (const auto &[schema, name] : files) {
    *schema = loadSchema(folder + "/" + name);
    if (!*schema) {
      missing = folder + "/" + name;
      return false;
    }
  }
  return true;
}

SimAuthority::SimAuthority(AuthoritySchemas &schemas, const SimOptions &options)
    : schemas_(schemas), scenario_(options.scenario), outcomes_(options.outcomes),
      pending_(options.pending), wrongDigest_(options.wrongDigest),
      random_(std::random_device{}()) {
  // Keeps the list from being empty, which autorizacao relies on when it computes outcomes_.size()
  // - 1.
  if (outcomes_.empty())
    outcomes_.push_back(scenario_.outcome);
  // Opened for appending, so lines from an earlier run stay.
  if (!options.protocolLog.empty()) {
    protocolLog_ = std::fopen(options.protocolLog.c_str(), "a");
    if (protocolLog_ == nullptr)
      throw std::runtime_error("cannot write " + options.protocolLog);
  }
}

SimAuthority::~SimAuthority() {
  if (protocolLog_ != nullptr)
    std::fclose(protocolLog_);
}

// An answer that breaks its own schema throws instead of reaching the client, so a mistake in the
// simulator is not taken for a client error.
std::string SimAuthority::checked(xmlSchema *schema, const std::string &answer) const {
  const XmlDocPtr doc = parseXml(answer);
  const std::string problem = doc ? validate(schema, doc.get()) : "not well-formed";
  if (!problem.empty())
    throw std::runtime_error("resposta do simulador invalida: " + problem);
  return answer;
}

std::string SimAuthority::drawProtocolNumber(const std::string &cUF) {
  std::uniform_int_distribution<long long> digits(0, 9999999999LL);
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  // Fifteen digits: "1", the two of cUF, two for the year and ten random ones padded with zeros.
  // tm_year counts from 1900, so 130 becomes 30.
  std::snprintf(text, sizeof text, "1%.2s%02d%010lld", cUF.c_str(), parts.tm_year % 100,
                digits(random_));
  return text;
}

// Decides and records the result for one NFe. It changes the shared maps without locking, so the
// caller must hold mutex_.
std::string SimAuthority::protocolFor(xmlNode *nfe, const std::string &tpAmb,
                                      const ProtocolOutcome &decided) {
  xmlNode *inf = childElement(nfe, "infNFe", nfeNamespace);
  const std::string id = attribute(inf, "Id");
  // "NFe" plus 44 digits makes 47 characters; an Id of another length is answered with a key of
  // zeros.
  const std::string key = id.size() == 47 ? id.substr(3) : std::string(44, '0');
  std::string digest = digestValueOf(nfe);
  // Replaces the first character with a different one, so the digest is sure to differ yet still
  // looks like Base64.
  if (wrongDigest_ && !digest.empty())
    digest[0] = digest[0] == 'A' ? 'B' : 'A';

  ProtocolOutcome outcome = decided;
  // The first rule that applies wins: signature, totals, same key, same number under another key.
  // The outcome planned by the scenario stands only if none of them does, so a duplicate is
  // refused even in a scenario that authorizes.
  const std::string signatureProblem = checkSignature(nfe);
  if (!signatureProblem.empty()) {
    std::fprintf(stderr, "assinatura de %s recusada: %s\n", key.c_str(), signatureProblem.c_str());
    outcome = {297, "Rejeição: Assinatura difere do calculado", false};
  } else if (const auto broken = brokenTotalRule(nfe))
    outcome = *broken;
  else if (const auto previous = authorised_.find(key); previous != authorised_.end())
    outcome = {204, "Rejeição: Duplicidade de NF-e", false};
  else if (numbersTaken_.count(numberOfKey(key)))
    outcome = {539, "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso", false};

  // The first two digits of the access key are the state code. Without a protocol number, the
  // nProt element and the Id attribute are both left out.
  const std::string nProt = outcome.withProtocol ? drawProtocolNumber(key.substr(0, 2)) : "";
  std::string inner = element("tpAmb", tpAmb) + element("verAplic", verAplic) +
                      element("chNFe", key) + element("dhRecbto", nowBrasilia());
  if (!nProt.empty())
    inner += element("nProt", nProt);
  if (!digest.empty())
    inner += element("digVal", digest);
  inner += element("cStat", std::to_string(outcome.cStat)) + element("xMotivo", outcome.xMotivo);
  const std::string idAttribute = nProt.empty() ? "" : " Id=\"ID" + nProt + "\"";
  const std::string protNFe =
      "<protNFe versao=\"4.00\"><infProt" + idAttribute + ">" + inner + "</infProt></protNFe>";
  // Only an outcome with a protocol is remembered, whatever its cStat. An NF-e rejected without
  // one can therefore be corrected and sent again under the same key or number.
  if (outcome.withProtocol) {
    authorised_[key] = {outcome.cStat, outcome.xMotivo, protNFe};
    numbersTaken_[numberOfKey(key)] = key;
  }
  // Flushed at once: the tests read it while the double runs.
  if (protocolLog_ != nullptr) {
    // Rejected NF-e are logged too, with "-" in place of the protocol number.
    std::fprintf(protocolLog_, "%s %d %s\n", key.c_str(), outcome.cStat,
                 nProt.empty() ? "-" : nProt.c_str());
    std::fflush(protocolLog_);
  }
  return protNFe;
}

std::string SimAuthority::autorizacao(const xmlNode *enviNFe) {
  std::lock_guard lock(mutex_);
  const XmlDocPtr batch = messageDocument(enviNFe);
  xmlNode *root = xmlDocGetRootElement(batch.get());
  // Read before validation because the rejection repeats them; tpAmb and cUF come from the first
  // NF-e and stand for the whole batch.
  xmlNode *firstIde = findElement(root, "ide", nfeNamespace);
  const std::string tpAmb = childText(firstIde, "tpAmb");
  const std::string cUF = childText(firstIde, "cUF");
  const std::string problem = validate(schemas_.enviNFe.get(), batch.get());
  if (!problem.empty())
    return checked(schemas_.retEnviNFe.get(),
                   schemaRejection("retEnviNFe", tpAmb, cUF, problem) + "</retEnviNFe>");

  char receipt[32];
  // Fifteen digits: the state code and a counter padded to thirteen, so "35" and 1 give "35"
  // followed by "0000000000001".
  std::snprintf(receipt, sizeof receipt, "%.2s%013lld", cUF.c_str(), nextReceipt_++);
  Batch &stored = batches_[receipt];
  // Healed faults mean no waiting at all; otherwise an explicit option, including 0, goes before
  // the scenario's default.
  stored.pendingLeft = faultsHealed ? 0 : pending_ >= 0 ? pending_ : scenario_.defaultPending;
  stored.tpAmb = tpAmb;
  stored.cUF = cUF;
  // One outcome serves a whole batch, and the last repeats when the list runs out: with two
  // outcomes, batches 1, 2 and 3 get the first, the second and the second again.
  const ProtocolOutcome &decided = outcomes_[std::min(batchesReceived_++, outcomes_.size() - 1)];
  // Handled in document order, so a second copy of an NF-e in the same batch is judged against the
  // first. As results are recorded here, a status query can find an NF-e while its receipt still
  // reports 105.
  for (xmlNode *nfe = root->children; nfe; nfe = nfe->next)
    if (nfe->type == XML_ELEMENT_NODE &&
        std::string(reinterpret_cast<const char *>(nfe->name)) == "NFe")
      stored.protocols.push_back(protocolFor(nfe, tpAmb, decided));

  // Confirms receipt only; the results have to be fetched with nRec.
  return checked(schemas_.retEnviNFe.get(),
                 "<retEnviNFe" + ret + ">" + element("tpAmb", tpAmb) +
                     element("verAplic", verAplic) + element("cStat", "103") +
                     element("xMotivo", "Lote recebido com sucesso") + element("cUF", cUF) +
                     element("dhRecbto", nowBrasilia()) + "<infRec>" + element("nRec", receipt) +
                     element("tMed", "1") + "</infRec></retEnviNFe>");
}

std::string SimAuthority::retAutorizacao(const xmlNode *consReciNFe) {
  std::lock_guard lock(mutex_);
  const XmlDocPtr request = messageDocument(consReciNFe);
  xmlNode *root = xmlDocGetRootElement(request.get());
  const std::string tpAmb = childText(root, "tpAmb");
  const std::string nRec = childText(root, "nRec");
  const std::string problem = validate(schemas_.consReciNFe.get(), request.get());
  // Stands in for a malformed number in the rejection, since the answer's schema would refuse it.
  const std::string receipt = nRec.size() == 15 ? nRec : std::string(15, '0');
  if (!problem.empty())
    return checked(
        schemas_.retConsReciNFe.get(),
        "<retConsReciNFe" + ret + ">" + element("tpAmb", tpAmb.empty() ? "2" : tpAmb) +
            element("verAplic", verAplic) + element("nRec", receipt) + element("cStat", "215") +
            element("xMotivo", reason("Rejeição: Falha no schema XML: " + problem)) +
            element("cUF", "35") + element("dhRecbto", nowBrasilia()) + "</retConsReciNFe>");

  const auto found = batches_.find(nRec);
  // These values hold for a receipt that was never issued; a known one overwrites them below.
  std::string cStat = "106", xMotivo = "Rejeição: Lote não localizado", cUF = "35";
  std::string protocols;
  if (found != batches_.end()) {
    // A reference, so the countdown is kept between calls. With pendingLeft at 2, two queries get
    // 105 and the third gets 104.
    Batch &batch = found->second;
    cUF = batch.cUF;
    if (batch.pendingLeft > 0) {
      --batch.pendingLeft;
      cStat = "105";
      xMotivo = "Lote em processamento";
    } else {
      cStat = "104";
      xMotivo = "Lote processado";
      // The protocols stay stored, so asking again returns the same ones.
      for (const std::string &protocol : batch.protocols)
        protocols += protocol;
    }
  }
  return checked(schemas_.retConsReciNFe.get(),
                 "<retConsReciNFe" + ret + ">" + element("tpAmb", tpAmb) +
                     element("verAplic", verAplic) + element("nRec", nRec) +
                     element("cStat", cStat) + element("xMotivo", xMotivo) + element("cUF", cUF) +
                     element("dhRecbto", nowBrasilia()) + protocols + "</retConsReciNFe>");
}

std::string SimAuthority::consultaProtocolo(const xmlNode *consSitNFe) {
  std::lock_guard lock(mutex_);
  const XmlDocPtr request = messageDocument(consSitNFe);
  xmlNode *root = xmlDocGetRootElement(request.get());
  const std::string tpAmb = childText(root, "tpAmb");
  const std::string key = childText(root, "chNFe");
  const std::string problem = validate(schemas_.consSitNFe.get(), request.get());
  // A key of the wrong length cannot supply a state code or be echoed, so fixed values keep the
  // rejection valid.
  const std::string cUF = key.size() == 44 ? key.substr(0, 2) : "35";
  const std::string chNFe =
      key.size() == 44 ? element("chNFe", key) : element("chNFe", std::string(44, '0'));
  if (!problem.empty())
    return checked(schemas_.retConsSitNFe.get(),
                   schemaRejection("retConsSitNFe", tpAmb, cUF, problem) + chNFe +
                       "</retConsSitNFe>");

  std::string cStat = "217", xMotivo = "Rejeição: NF-e não consta na base de dados da SEFAZ",
              protNFe;
  // Returns the stored status and protocol unchanged, so number, digest and time match what the
  // receipt query delivers. This is how a client that lost an answer can recover it.
  if (const auto found = authorised_.find(key); found != authorised_.end()) {
    cStat = std::to_string(found->second.cStat);
    xMotivo = found->second.xMotivo;
    protNFe = found->second.protNFe;
  }
  // For an unknown key protNFe is empty and the answer carries no protocol element.
  return checked(schemas_.retConsSitNFe.get(),
                 "<retConsSitNFe" + ret + ">" + element("tpAmb", tpAmb) +
                     element("verAplic", verAplic) + element("cStat", cStat) +
                     element("xMotivo", xMotivo) + element("cUF", cUF) +
                     element("dhRecbto", nowBrasilia()) + chNFe + protNFe + "</retConsSitNFe>");
}

} // namespace sefazsim
