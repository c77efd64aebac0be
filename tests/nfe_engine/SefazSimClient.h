/*
 * Gives tests a fixture that signs NF-e documents, sends them to a SefazSimProcess and returns the
 * bare result element. The helpers submit, receipt and query each build one message and pass it to
 * call, which wraps it in SOAP, posts it and validates the answer against the schema named in the
 * Operation. The usual path is submit, then field to read nRec, then receipt with that number;
 * protocolOf does all three for a single document. Documents must go through signedXml first if
 * the signature is to be accepted.
 */
#pragma once

// A client of the SEFAZ test double that talks to it as the authority's callers do: SOAP 1.2
// requests over HTTPS with the company certificate, each answer checked against its ret* schema.

#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/TDFeHttpCurl.h"

#include "SampleNFeXml.h"
#include "SefazSimProcess.h"
#include "TempDir.h"
#include "TestCertificates.h"
#include "TestSchemas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tarvio::testing {

class SefazSimClient : public ::testing::Test {
protected:
  struct Operation {
    QString service, operation, schema;
  };

  // The test CA is copied into the folder of additional roots before any request is made, because
  // the simulator's HTTPS address is reached through that HTTP client.
  SefazSimClient() : certificates_(root_.path()) {
    using namespace nfe_engine;
    QDir().mkpath(TDFeHttpCurl::pastaRaizesAdicionais());
    QFile::copy(certificates_.caPem(), TDFeHttpCurl::pastaRaizesAdicionais() + "/ca.pem");
    registrarTDFeHttpCurl();
    ssl_.setSSLLib(TSSLLib::libWinCrypt);
    ssl_.setNumeroSerie(certificates_.empresa().serial);
    ssl_.setSenha(TestCertificates::password());
  }

  // Returns the first match only, and only for a tag without attributes or child elements. In a
  // batch answer "cStat" is therefore the batch's status, not that of an NF-e inside it. An absent
  // tag and an empty one both give an empty string.
  static QString field(const QString &xml, const QString &tag) {
    const QRegularExpressionMatch m =
        QRegularExpression("<" + tag + ">([^<]*)</" + tag + ">").match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
  }

  // The NFe element of the document, signed with the company certificate.
  QString signedXml(const QString &nfe) {
    const QString xml = ssl_.Assinar(nfe, "NFe", "infNFe");
    const qsizetype start = xml.indexOf("<NFe");
    // Cuts from "<NFe" through "</NFe>", whose six characters are the + 6. This drops an XML
    // declaration, which may not appear inside the enviNFe the element is embedded in.
    return xml.mid(start, xml.indexOf("</NFe>") + 6 - start);
  }

  QString signedNFe(const SampleNFe &sample = {}) { return signedXml(sampleNFeXml(sample)); }

  // Posts one message and returns the result element's content, checked against its schema.
  QString call(SefazSimProcess &sim, const Operation &op, const QString &message) {
    const QString answer = ssl_.Enviar(envelope(op, message), sim.url(op.service),
                                       wsdl + op.service + "/" + op.operation);
    const qsizetype open = answer.indexOf("<nfeResultMsg");
    // Starts after the '>' that closes the opening tag, so attributes on nfeResultMsg do not end
    // up in the result.
    const qsizetype start = answer.indexOf('>', open) + 1;
    const QString result = answer.mid(start, answer.indexOf("</nfeResultMsg>") - start);
    QString problem;
    // EXPECT rather than ASSERT: the function returns a value, and the test goes on with the
    // result even when the schema check fails.
    EXPECT_TRUE(ssl_.Validar(result, schemasFolder() + "/" + op.schema, problem))
        << problem.toStdString() << "\n"
        << result.toStdString();
    return result;
  }

  QString submit(SefazSimProcess &sim, const QString &nfe) {
    return call(sim, autorizacao,
                "<enviNFe xmlns=\"" + nfeNs +
                    "\" versao=\"4.00\"><idLote>0</idLote><indSinc>0"
                    "</indSinc>" +
                    nfe + "</enviNFe>");
  }

  QString receipt(SefazSimProcess &sim, const QString &nRec) {
    return call(sim, retAutorizacao,
                "<consReciNFe xmlns=\"" + nfeNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>" +
                    nRec + "</nRec></consReciNFe>");
  }

  QString query(SefazSimProcess &sim, const QString &key) {
    return call(sim, consulta,
                "<consSitNFe xmlns=\"" + nfeNs +
                    "\" versao=\"4.00\"><tpAmb>2</tpAmb><xServ>"
                    "CONSULTAR</xServ><chNFe>" +
                    key + "</chNFe></consSitNFe>");
  }

  // The protNFe the batch of one signed NFe ends with.
  QString protocolOf(SefazSimProcess &sim, const QString &nfe) {
    const QString processed = receipt(sim, field(submit(sim, nfe), "nRec"));
    // Keeps everything from the first protNFe on, so field then reads the protocol's cStat instead
    // of the batch's.
    return processed.mid(processed.indexOf("<protNFe"));
  }

  inline static const QString wsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";
  inline static const QString nfeNs = "http://www.portalfiscal.inf.br/nfe";
  inline static const Operation autorizacao{"NFeAutorizacao4", "nfeAutorizacaoLote",
                                            "retEnviNFe_v4.00.xsd"};
  inline static const Operation retAutorizacao{"NFeRetAutorizacao4", "nfeRetAutorizacaoLote",
                                               "retConsReciNFe_v4.00.xsd"};
  inline static const Operation consulta{"NFeConsultaProtocolo4", "nfeConsultaNF",
                                         "retConsSitNFe_v4.00.xsd"};

  // Members are built in this order: the certificates are written into the root folder, so it must
  // come first, and it is removed last.
  TempRoot root_;
  TestCertificates certificates_;
  nfe_engine::TDFeSSL ssl_;

private:
  // The service name is part of the nfeDadosMsg namespace, so each service gets its own. The
  // message goes in unescaped and must be well-formed XML without a declaration.
  static QString envelope(const Operation &op, const QString &message) {
    return "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
           "xmlns=\"" +
           wsdl + op.service + "\">" + message + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
  }
};

} // namespace tarvio::testing
