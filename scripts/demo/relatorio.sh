#!/usr/bin/env bash
# relatorio.sh CRM.FDB KOLT.FDB esperado.txt
#
# Reads back from the demo databases what became of each sale and order of the table, prints a
# short report for each (NF-e number, key, status and reason, boletos with nosso número and
# digitable line, the KOLT sale) and checks it against the table. Ends with 1 when anything did
# not end as the table expects. The databases are opened with the embedded engine, so the program
# must have ended.
set -euo pipefail
crm=$1
kolt=$2
table=$3

# One line per row of a one-column select, blanks at the ends cut; "|" separates fields.
consulta() { # database, select
  printf 'SET HEADING OFF;\n%s;\n' "$2" | isql-fb -q -bail -ch UTF8 -user SYSDBA "$1" |
    sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'
}
# A text blob as one line: carriage returns and line feeds become " / ".
texto() { echo "REPLACE(REPLACE(TRIM(CAST(SUBSTRING($1 FROM 1 FOR 400) AS VARCHAR(400))),
  ASCII_CHAR(13), ' / '), ASCII_CHAR(10), ' ')"; }

# The digitable lines in a boleto PDF stored in VendasArqPDFBoleto: the blob read as hex in
# pieces (isql shows octets as hex), turned back into bytes and read with pdftotext.
linhas_digitaveis() { # venda, empresa, fatura
  local where="CodEmpresa = $2 AND NumeroVenda = $1 AND NumeroFat = '$3'"
  local size
  size=$(consulta "$crm" "SELECT OCTET_LENGTH(Arquivo) FROM VendasArqPDFBoleto WHERE $where")
  [ -n "$size" ] || return 0
  local piece=16000 from=1 hex=
  while [ "$from" -le "$size" ]; do
    hex+=$(consulta "$crm" "SELECT CAST(SUBSTRING(Arquivo FROM $from FOR $piece) AS
      VARCHAR($piece) CHARACTER SET OCTETS) FROM VendasArqPDFBoleto WHERE $where")
    from=$((from + piece))
  done
  perl -e 'local $/; my $h = <STDIN>; $h =~ s/\s//g; print pack("H*", $h)' <<<"$hex" |
    pdftotext - - 2>/dev/null |
    grep -Eo '[0-9]{5}\.[0-9]{5} [0-9]{5}\.[0-9]{6} [0-9]{5}\.[0-9]{6} [0-9] [0-9]{14}' |
    sort -u || true
}

falhas=0
falha() { echo "   FALHA: $*"; falhas=$((falhas + 1)); }

while read -r venda empresa resultado boletos; do
  case "$venda" in '' | '#'*) continue ;; esac
  esperado=$resultado
  echo "== Venda $venda, empresa $empresa (esperado: $esperado, $boletos boleto(s))"
  onde="NumeroVenda = $venda AND CodEmpresa = $empresa"

  estado=$(consulta "$crm" "SELECT TRIM(Situacao) || '/' || Status FROM Vendas
    WHERE NumeroVenda = $venda")
  echo "   Situação/Status: $estado"
  [ "$estado" = "PD/0" ] || falha "a venda terminou $estado, não PD/0"

  chaves=$(consulta "$crm" "SELECT ChaveAcesso || '|' || COALESCE(Protocolo, '')
    FROM VendasChaveProtNFe WHERE $onde")
  while IFS='|' read -r chave protocolo; do
    [ -n "$chave" ] || continue
    echo "   NF-e ${chave:25:9}, chave $chave, autorizada, protocolo $protocolo"
    kolt_venda=$(consulta "$kolt" "SELECT NumeroVenda FROM VendasChaveProtNFe
      WHERE ChaveAcesso = '$chave'")
    echo "   Venda no KOLT: ${kolt_venda:-nenhuma}"
    if [ "$esperado" = autorizada ] && [ -z "$kolt_venda" ]; then
      falha "a NF-e autorizada não foi copiada para o KOLT"
    fi
  done <<<"$chaves"
  rejeicoes=$(consulta "$crm" "SELECT $(texto Motivo) FROM NFNaoEmitidas WHERE $onde")
  [ -z "$rejeicoes" ] || sed 's/^/   Não emitida: /' <<<"$rejeicoes"
  erros=$(consulta "$crm" "SELECT $(texto Motivo) FROM ErrosGerais WHERE $onde")
  [ -z "$erros" ] || sed 's/^/   Erro: /' <<<"$erros"

  n_chaves=$(grep -c . <<<"$chaves" || true)
  case "$esperado" in
    autorizada)
      [ "$n_chaves" -eq 1 ] || falha "$n_chaves chave(s) de NF-e em vez de 1"
      [ -z "$erros$rejeicoes" ] || falha "a venda autorizada tem erro ou rejeição registrados" ;;
    rejeitada)
      [ "$n_chaves" -eq 0 ] || falha "a venda rejeitada tem chave de NF-e"
      grep -q '^Rejeição' <<<"$rejeicoes" || falha "nenhuma rejeição da SEFAZ em NFNaoEmitidas"
      [ -z "$erros" ] || falha "a venda rejeitada tem erro em ErrosGerais" ;;
    boletos)
      [ "$n_chaves" -eq 0 ] || falha "o pedido tem chave de NF-e" ;;
  esac

  titulos=$(consulta "$crm" "SELECT TRIM(NumeroFat) || '|' || TRIM(NossoNumero) || '|' ||
    ValorFat || '|' || VencimentoFat FROM CtrlBoleto WHERE $onde ORDER BY NumeroFat")
  n_titulos=0
  while IFS='|' read -r fatura nosso valor vencimento; do
    [ -n "$fatura" ] || continue
    n_titulos=$((n_titulos + 1))
    linha=$(linhas_digitaveis "$venda" "$empresa" "$fatura" | paste -sd ' ')
    echo "   Boleto $fatura: nosso número $nosso, R\$ $valor, vencimento $vencimento"
    echo "     linha digitável: ${linha:-(nenhuma no PDF gravado)}"
    [ -n "$linha" ] || falha "o boleto $fatura não tem PDF com linha digitável"
  done <<<"$titulos"
  [ "$n_titulos" -eq "$boletos" ] || falha "$n_titulos boleto(s) em vez de $boletos"
done <"$table"

if [ "$falhas" -gt 0 ]; then
  echo "== $falhas verificação(ões) falharam"
  exit 1
fi
echo "== Todas as vendas e pedidos terminaram como esperado"
