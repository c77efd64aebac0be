#pragma once

#include "SimOptions.h"
#include "XmlSupport.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace sefazsim {

// The schemas the authority checks requests and its own answers against.
struct AuthoritySchemas {
  SchemaPtr enviNFe, consReciNFe, consSitNFe;
  SchemaPtr retEnviNFe, retConsReciNFe, retConsSitNFe;
  bool load(const std::string &folder, std::string &missing);
};

// The state of a simulated SEFAZ: batches received, their results and the authorised NF-e.
// Each operation takes the request message (the element inside nfeDadosMsg) and gives the
// result element's text; a request that breaks its schema gets status 215.
class SimAuthority {
public:
  SimAuthority(AuthoritySchemas &schemas, const SimOptions &options);
  ~SimAuthority();
  SimAuthority(const SimAuthority &) = delete;
  SimAuthority &operator=(const SimAuthority &) = delete;

  std::string autorizacao(const xmlNode *enviNFe);
  std::string retAutorizacao(const xmlNode *consReciNFe);
  std::string consultaProtocolo(const xmlNode *consSitNFe);

  // From now on each NF-e the authority keeps (authorised or denied) adds a line "KEY CSTAT

private:
  struct Batch {
    int pendingLeft = 0;
    std::string tpAmb, cUF;
    std::vector<std::string> protocols;
  };
  struct Authorised {
    int cStat;
    std::string xMotivo, protNFe;
  };

  std::string protocolFor(xmlNode *nfe, const std::string &tpAmb, const ProtocolOutcome &decided);
  std::string drawProtocolNumber(const std::string &cUF);
  std::string checked(xmlSchema *schema, const std::string &answer) const;

  AuthoritySchemas &schemas_;
  Scenario scenario_;
  std::vector<ProtocolOutcome> outcomes_;
  size_t batchesReceived_ = 0;
  int pending_;
  bool wrongDigest_;
  std::FILE *protocolLog_ = nullptr;
  std::mutex mutex_;
  std::mt19937_64 random_;
  long long nextReceipt_ = 1;
  std::map<std::string, Batch> batches_;         // by receipt number
  std::map<std::string, Authorised> authorised_; // by access key
  // The key kept for each issuer, model, series and number (key digits 7 to 34).
  std::map<std::string, std::string> numbersTaken_;
};

} // namespace sefazsim
