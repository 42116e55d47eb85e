-- Tables of the project database trovo.mdb as the player reads them: the settings and
-- project tables, the screen and object tables and the payload tables. Types follow
-- Access: BYTE, SMALLINT (Integer), INTEGER (Long), SINGLE, DOUBLE, DATETIME (days since
-- 1899-12-30), VARCHAR(n) (Text) and LONGTEXT (Memo). Text columns compare without
-- letter case, as the Access engine compares them. Every object table read by screen
-- has its index "<table>_pk" on the screen code and the object's number.

-- Settings and project tables -------------------------------------------------------

CREATE TABLE cl_cfg (
  label_empresa VARCHAR(50) COLLATE NOCASE,
  label_professor VARCHAR(50) COLLATE NOCASE,
  label_aluno VARCHAR(50) COLLATE NOCASE,
  label_classe1 VARCHAR(50) COLLATE NOCASE,
  label_classe2 VARCHAR(50) COLLATE NOCASE,
  label_classe3 VARCHAR(50) COLLATE NOCASE,
  label_materia VARCHAR(50) COLLATE NOCASE,
  senha_fimvoto VARCHAR(50) COLLATE NOCASE,
  path_Votos VARCHAR(255) COLLATE NOCASE,
  voto_cancelado VARCHAR(50) COLLATE NOCASE,
  path_arq_internet VARCHAR(255) COLLATE NOCASE
);

-- The users of the project (the learners the identification and grades windows list).
CREATE TABLE aluno (
  codigo VARCHAR(12) COLLATE NOCASE,
  nome VARCHAR(30) COLLATE NOCASE
);
CREATE UNIQUE INDEX aluno_codigo ON aluno (codigo);

CREATE TABLE autoexecutar (
  autoexecutar VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE descricao (
  codigo VARCHAR(50) COLLATE NOCASE,
  nome VARCHAR(255) COLLATE NOCASE,
  autor VARCHAR(100) COLLATE NOCASE,
  data DATETIME,
  assunto VARCHAR(255) COLLATE NOCASE,
  materia VARCHAR(100) COLLATE NOCASE,
  alvo VARCHAR(100) COLLATE NOCASE,
  grava_nota VARCHAR(255) COLLATE NOCASE,
  grava_notaurl VARCHAR(255) COLLATE NOCASE,
  oculta_avaliacao INTEGER,
  omite_avaliacao INTEGER,
  exportar_alunos VARCHAR(1) COLLATE NOCASE,
  grava_teste_detalhe BYTE,
  versao VARCHAR(20) COLLATE NOCASE,
  porcentagem_acertos SMALLINT,
  omite_lista_alunos BYTE,
  voto_entrada BYTE,
  voto_tempoconfirmacao SINGLE,
  voto_tituloentrada VARCHAR(255) COLLATE NOCASE,
  voto_cor_borda INTEGER,
  voto_avancar BYTE,
  voto_senhainicio BYTE,
  voto_alterar BYTE,
  voto_tela_origem VARCHAR(50) COLLATE NOCASE,
  n_telas INTEGER,
  zona VARCHAR(50) COLLATE NOCASE,
  nomezona VARCHAR(100) COLLATE NOCASE,
  solicitaident BYTE,
  clipcontrols BYTE,
  somduplo BYTE,
  telas_sorteio SMALLINT,
  navega_speech BYTE,
  teste_vest BYTE,
  senha_gerencia VARCHAR(50) COLLATE NOCASE,
  grava_dissert_ext BYTE
);
CREATE INDEX descricao_pk ON descricao (codigo);

CREATE TABLE aula_tela (
  codigo_aula VARCHAR(50) COLLATE NOCASE,
  codigo_tela VARCHAR(50) COLLATE NOCASE,
  sequencia INTEGER
);
CREATE INDEX aula_tela_pk ON aula_tela (codigo_aula, sequencia);

CREATE TABLE objprojeto (
  projeto VARCHAR(50) COLLATE NOCASE,
  parametro VARCHAR(50) COLLATE NOCASE,
  valor VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX objprojeto_pk ON objprojeto (projeto, parametro);

CREATE TABLE programas_auto (
  programa VARCHAR(255) COLLATE NOCASE,
  verificaini BYTE,
  copiapasta BYTE,
  pasta VARCHAR(255) COLLATE NOCASE,
  parametros VARCHAR(255) COLLATE NOCASE,
  modal BYTE,
  gravaini BYTE
);

-- Screens and their object lists -----------------------------------------------------

CREATE TABLE tela (
  codigo VARCHAR(50) COLLATE NOCASE,
  titulo VARCHAR(255) COLLATE NOCASE,
  autor VARCHAR(100) COLLATE NOCASE,
  alvo VARCHAR(100) COLLATE NOCASE,
  data DATETIME,
  materia VARCHAR(100) COLLATE NOCASE,
  assunto VARCHAR(255) COLLATE NOCASE,
  tempo_tela INTEGER,
  apagar_antes BYTE,
  largura INTEGER,
  altura INTEGER,
  paletas BYTE,
  porcentagem_acertos VARCHAR(10) COLLATE NOCASE,
  tentativas_avancar INTEGER,
  bloqueia_recuo BYTE,
  menu_invisivel BYTE,
  cortar_som BYTE,
  avalia_hiperlink BYTE,
  borda_selecao INTEGER,
  cor INTEGER,
  cor_rotulo_hiperlink INTEGER,
  cor_borda_selecao INTEGER,
  cor_rotulo_movel INTEGER,
  cor_fundo_rotulo_movel INTEGER,
  mensagem_parabens BYTE,
  mensagem_revejagira BYTE,
  mensagem_revejateste BYTE,
  mensagem_revejapreenche BYTE,
  mensagem_faltaselecionar BYTE,
  mensagem_faltaliga BYTE,
  mensagem_faltapreenche BYTE,
  mensagem_faltagira BYTE,
  mensagem_faltaarrastar BYTE,
  mostrafundo BYTE,
  posicao BYTE,
  posicionatopo BYTE,
  msgbarra BYTE,
  imagem BYTE,
  som BYTE,
  som_autoexec BYTE,
  som_antes BYTE,
  som_fim BYTE,
  filme_autoexec BYTE,
  programa_autoexec BYTE,
  arquivo_contagem VARCHAR(255) COLLATE NOCASE,
  consistencia_contagem BYTE,
  grava_voto BYTE,
  converteanima BYTE,
  errado_nrespondido BYTE,
  omiteindicacaoerro BYTE,
  sempreenchimentoigual BYTE,
  sequencia_objetos BYTE,
  tela_filha BYTE,
  som_looping BYTE,
  desabilita_sorteio BYTE
);
CREATE INDEX tela_pk ON tela (codigo);

CREATE TABLE posicao (
  tela VARCHAR(50) COLLATE NOCASE,
  objeto VARCHAR(30) COLLATE NOCASE,
  indice SMALLINT,
  posicao SMALLINT,
  exercicio BYTE
);
CREATE INDEX posicao_pk ON posicao (tela, posicao);

-- Object tables --------------------------------------------------------------------

CREATE TABLE rotulos (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  efeito SMALLINT,
  delay INTEGER,
  borda BYTE,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER,
  tamanho SINGLE,
  imagem_letra BYTE,
  rotulo BYTE,
  link BYTE,
  rotulo_rotulo BYTE,
  programa BYTE,
  som BYTE,
  funcaoativa BYTE,
  desativado BYTE,
  robo_sequencia BYTE,
  robo_porta BYTE,
  registra_imagem SMALLINT,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cortar_som_programas BYTE,
  programamodal BYTE,
  imagem_avancar SMALLINT,
  cor INTEGER,
  cor_contorno INTEGER,
  cor_sombra INTEGER,
  fonte3d INTEGER,
  espessura_fonte3d SMALLINT,
  centralizado BYTE,
  imagem_visivel BYTE,
  estilo_letra BYTE,
  estilo BYTE,
  voto_funcao BYTE,
  italico BYTE,
  Negrito BYTE,
  Sublinhado BYTE,
  sensivel BYTE,
  fonte VARCHAR(50) COLLATE NOCASE,
  robo_sensor BYTE,
  robo_tempo INTEGER,
  robo_autoajusta BYTE,
  indice_speech INTEGER,
  inicia_invisivel BYTE
);
CREATE INDEX rotulos_pk ON rotulos (tela, indice);

CREATE TABLE gifanimado (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  arquivo BYTE,
  som BYTE,
  rotulo_gif BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  autoexecutar BYTE,
  repetir BYTE,
  sensivel_mouse BYTE,
  transparente BYTE,
  gif_avancar SMALLINT,
  registra_gif SMALLINT,
  inicia_invisivel BYTE
);
CREATE INDEX gifanimado_pk ON gifanimado (tela, indice);

CREATE TABLE textos (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  tipotexto SMALLINT,
  arquivo BYTE,
  Texto BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  tamanho INTEGER,
  barrarolamento SMALLINT,
  cor_fundo INTEGER,
  estilofundo SMALLINT,
  borda BYTE,
  inicia_invisivel BYTE,
  cor INTEGER,
  fonte VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX textos_pk ON textos (tela, indice);

CREATE TABLE preenchimentos (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  tamanho INTEGER,
  preenchimento BYTE,
  enunciado BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cor INTEGER,
  cor_fundo INTEGER,
  estilo_borda SMALLINT,
  fonte VARCHAR(50) COLLATE NOCASE,
  ignora_branco BYTE,
  maximo INTEGER,
  caixa INTEGER,
  transparente BYTE,
  Negrito BYTE,
  italico BYTE
);
CREATE INDEX preenchimentos_pk ON preenchimentos (tela, indice);

CREATE TABLE imagens (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  imagem BYTE,
  programa BYTE,
  funcaoativa BYTE,
  som BYTE,
  link BYTE,
  rotulo_imagem BYTE,
  registra_imagem SMALLINT,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cortar_som_programas BYTE,
  programamodal BYTE,
  imagem_avancar SMALLINT,
  borda BYTE,
  voto_funcao BYTE,
  indice_speech INTEGER,
  inicia_invisivel BYTE
);
CREATE INDEX imagens_pk ON imagens (tela, indice);

CREATE TABLE imagens_efeitos (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  link BYTE,
  imagem BYTE,
  programa BYTE,
  funcaoativa BYTE,
  jogomemoria BYTE,
  som BYTE,
  rotulo_imagem BYTE,
  registra_imagem SMALLINT,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cortar_som_programas BYTE,
  programamodal BYTE,
  imagem_avancar SMALLINT,
  borda BYTE,
  voto_funcao BYTE,
  autosize BYTE,
  indice_speech INTEGER,
  inicia_invisivel BYTE,
  transparente_xy BYTE,
  transparente_x INTEGER,
  transparente_y INTEGER,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX imagens_efeitos_pk ON imagens_efeitos (tela, indice);

CREATE TABLE filmes (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  imagem BYTE,
  tamanho INTEGER,
  Filme BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  fonte VARCHAR(50) COLLATE NOCASE,
  titulo VARCHAR(255) COLLATE NOCASE,
  topof INTEGER,
  esquerdaf INTEGER,
  alturaf INTEGER,
  larguraf INTEGER,
  inicia_invisivel BYTE
);
CREATE INDEX filmes_pk ON filmes (tela, indice);

CREATE TABLE filmes_tela (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  filme_tela BYTE,
  link BYTE,
  rotulo_filme BYTE,
  funcaoativa BYTE,
  registra_filme SMALLINT,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  autoexecutar BYTE,
  filme_avancar SMALLINT,
  borda BYTE,
  filme_anterior BYTE,
  Invisivel BYTE,
  repetir BYTE,
  sensivel_mouse BYTE,
  silencio BYTE,
  tipo BYTE,
  voto_funcao BYTE,
  indice_speech INTEGER,
  inicia_invisivel BYTE,
  efeito SMALLINT,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT
);
CREATE INDEX filmes_tela_pk ON filmes_tela (tela, indice);

-- Films played by the media player on the screen: the fields of filmes_tela.
CREATE TABLE filmes_wmp (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  filme_tela BYTE,
  link BYTE,
  rotulo_filme BYTE,
  funcaoativa BYTE,
  registra_filme SMALLINT,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  autoexecutar BYTE,
  filme_avancar SMALLINT,
  borda BYTE,
  filme_anterior BYTE,
  Invisivel BYTE,
  repetir BYTE,
  sensivel_mouse BYTE,
  silencio BYTE,
  tipo BYTE,
  voto_funcao BYTE,
  indice_speech INTEGER,
  inicia_invisivel BYTE,
  efeito SMALLINT,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT
);
CREATE INDEX filmes_wmp_pk ON filmes_wmp (tela, indice);

CREATE TABLE linhas (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  X1 INTEGER,
  Y1 INTEGER,
  X2 INTEGER,
  Y2 INTEGER,
  cor INTEGER,
  espessura INTEGER,
  estilo SMALLINT
);
CREATE INDEX linhas_pk ON linhas (tela, indice);

CREATE TABLE retangulos (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cor INTEGER,
  espessura INTEGER,
  estilo BYTE
);
CREATE INDEX retangulos_pk ON retangulos (tela, indice);

CREATE TABLE testes (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  resposta VARCHAR(10) COLLATE NOCASE,
  tamanho INTEGER,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cor INTEGER,
  fonte VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX testes_pk ON testes (tela, indice);

-- Exam-style tests and their alternatives. An alternative is a rich text: as text when
-- its test's unicode is 1, else as the bytes of the rich-text box's own format.
CREATE TABLE testes_vest (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  imagem BYTE,
  unicode BYTE,
  resposta BYTE,
  distancia_h INTEGER
);
CREATE INDEX testes_vest_pk ON testes_vest (tela, indice);

CREATE TABLE testes_vest_alt (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  indice_obj SMALLINT,
  alternativa LONGTEXT,
  borda SMALLINT,
  barrarolamento BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  estilofundo BYTE
);
CREATE INDEX testes_vest_alt_pk ON testes_vest_alt (tela, indice, indice_obj);

CREATE TABLE arrastar (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  tamanho INTEGER,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cor INTEGER,
  fonte VARCHAR(50) COLLATE NOCASE,
  selecionarclic BYTE,
  Texto VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX arrastar_pk ON arrastar (tela, indice);

CREATE TABLE soltar (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  tamanho INTEGER,
  som BYTE,
  dica BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cor INTEGER,
  fonte VARCHAR(50) COLLATE NOCASE,
  Texto VARCHAR(255) COLLATE NOCASE,
  colar_errado BYTE
);
CREATE INDEX soltar_pk ON soltar (tela, indice);

CREATE TABLE mensagens (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  tamanho INTEGER,
  titulo VARCHAR(255) COLLATE NOCASE,
  Mensagem BYTE,
  imagem BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  fonte VARCHAR(50) COLLATE NOCASE,
  inicia_invisivel BYTE
);
CREATE INDEX mensagens_pk ON mensagens (tela, indice);

CREATE TABLE giras (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  resposta INTEGER,
  borda BYTE
);
CREATE INDEX giras_pk ON giras (tela, indice);

CREATE TABLE giras_efeitos (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda_central SMALLINT,
  fig1 BYTE,
  resposta BYTE,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX giras_efeitos_pk ON giras_efeitos (tela, indice);

CREATE TABLE arrastar_imagens (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  imagem BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda BYTE,
  selecionarclic BYTE,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX arrastar_imagens_pk ON arrastar_imagens (tela, indice);

CREATE TABLE soltar_imagens (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  imagem BYTE,
  som BYTE,
  dica BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda BYTE,
  colar_errado BYTE,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX soltar_imagens_pk ON soltar_imagens (tela, indice);

CREATE TABLE iexplorer (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  endereco VARCHAR(255) COLLATE NOCASE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  botaonavega BYTE,
  editaurl BYTE
);
CREATE INDEX iexplorer_pk ON iexplorer (tela, indice);

CREATE TABLE animacoes (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  tempos_3 SMALLINT,
  link BYTE,
  imagem BYTE,
  rotulo_imagem BYTE,
  programa BYTE,
  som BYTE,
  Contador INTEGER,
  mensagem_contador BYTE,
  Nome_contador BYTE,
  ativa_contador BYTE,
  funcaoativa BYTE,
  robo_tempointer INTEGER,
  robo_armazena BYTE,
  robo_direcao BYTE,
  robo_servomotor BYTE,
  robo_intervalo INTEGER,
  robo_passo INTEGER,
  robo_acao BYTE,
  desativado BYTE,
  registra_imagem SMALLINT,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  cortar_som_programas BYTE,
  programamodal BYTE,
  anima_anterior BYTE,
  autoexecutar BYTE,
  avancaraoencerrar BYTE,
  voto_funcao BYTE,
  Invisivel BYTE,
  looping BYTE,
  sensivel_mouse BYTE,
  visivelaoexecutar BYTE,
  interrompe BYTE,
  inicia_invisivel BYTE,
  imagem_avancar SMALLINT,
  ciclos INTEGER,
  duracao SINGLE,
  tempoframe SINGLE,
  temporefresh SINGLE,
  borda BYTE,
  indice_speech INTEGER,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX animacoes_pk ON animacoes (tela, indice);

CREATE TABLE liga1 (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  som BYTE,
  clicar BYTE,
  liga_errado BYTE,
  imagem BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda BYTE,
  cor_linha INTEGER,
  espessura_linha SMALLINT,
  estilo_linha SMALLINT,
  liga_anterior BYTE,
  liga_primeiro BYTE,
  associasom_obj BYTE,
  desabilita_liga2 BYTE,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX liga1_pk ON liga1 (tela, indice);

CREATE TABLE liga2 (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  som BYTE,
  imagem BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda BYTE,
  cor_linha INTEGER,
  espessura_linha SMALLINT,
  estilo_linha SMALLINT,
  liga_anterior BYTE,
  liga_primeiro BYTE,
  associasom_obj BYTE,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX liga2_pk ON liga2 (tela, indice);

CREATE TABLE dissertativa (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  barrarolamento SMALLINT,
  cor_fundo INTEGER,
  borda BYTE,
  transparente BYTE
);
CREATE INDEX dissertativa_pk ON dissertativa (tela, indice);

CREATE TABLE buscas (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  tamanho INTEGER,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  busca_alvo BYTE,
  busca_assunto BYTE,
  busca_autor BYTE,
  busca_codigo BYTE,
  busca_data BYTE,
  busca_materia BYTE,
  busca_rotulos BYTE,
  busca_textos BYTE,
  busca_titulo BYTE,
  cor INTEGER,
  cor_fundo INTEGER,
  exibe_navegacao BYTE,
  fonte VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX buscas_pk ON buscas (tela, indice);

CREATE TABLE flash (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  arquivo BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda BYTE,
  inicia_invisivel BYTE
);
CREATE INDEX flash_pk ON flash (tela, indice);

CREATE TABLE arrastar_n (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  imagem BYTE,
  indice_obj SMALLINT,
  imagem_soltar BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda BYTE,
  selecionarclic BYTE,
  orfa BYTE,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX arrastar_n_pk ON arrastar_n (tela, indice, indice_obj);

CREATE TABLE soltar_n (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  imagem BYTE,
  som BYTE,
  dica BYTE,
  esquerdo INTEGER,
  topo INTEGER,
  largura INTEGER,
  altura INTEGER,
  borda BYTE,
  colar_errado BYTE,
  Contador BYTE,
  efeito SMALLINT,
  delay INTEGER,
  cor_borda_interna1 INTEGER,
  cor_borda_interna2 INTEGER,
  estilo_borda_interna SMALLINT,
  espessura_borda_interna SMALLINT,
  cor_borda_central INTEGER,
  cor_fundo INTEGER,
  cor_borda_externa1 INTEGER,
  cor_borda_externa2 INTEGER,
  estilo_borda_externa SMALLINT,
  espessura_borda_externa SMALLINT,
  granulacao SMALLINT,
  transparente BYTE,
  cor_transparente INTEGER
);
CREATE INDEX soltar_n_pk ON soltar_n (tela, indice);

-- Payload tables: keyed by screen, object kind code and object index -----------------

CREATE TABLE objimagem (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  posicao BYTE,
  arquivo VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX objimagem_pk ON objimagem (tela, tipoobj, indice, posicao);

CREATE TABLE objtexto (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  posicao BYTE,
  Texto LONGTEXT COLLATE NOCASE
);
CREATE INDEX objtexto_pk ON objtexto (tela, tipoobj, indice, posicao);

CREATE TABLE objsom (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  arquivo VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX objsom_pk ON objsom (tela, tipoobj, indice);

CREATE TABLE objfilme (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  arquivo VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX objfilme_pk ON objfilme (tela, tipoobj, indice);

CREATE TABLE objlink (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  link VARCHAR(255) COLLATE NOCASE,
  linkretorno BYTE
);
CREATE INDEX objlink_pk ON objlink (tela, tipoobj, indice);

CREATE TABLE objprograma (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  arquivo VARCHAR(255) COLLATE NOCASE,
  exportar BYTE
);
CREATE INDEX objprograma_pk ON objprograma (tela, tipoobj, indice);

CREATE TABLE objrotulomovel (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  rotulo VARCHAR(255) COLLATE NOCASE,
  rotulo_posicao BYTE,
  rotulo_altura INTEGER,
  rotulo_largura INTEGER,
  rotulo_topo INTEGER,
  rotulo_esquerda INTEGER
);
CREATE INDEX objrotulomovel_pk ON objrotulomovel (tela, tipoobj, indice);

CREATE TABLE objativa (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  nota SINGLE,
  telaativa VARCHAR(50) COLLATE NOCASE,
  tipoobjativa BYTE,
  indiceativa INTEGER,
  tipoobjdesativa BYTE,
  indicedesativa INTEGER,
  retornalink BYTE
);
CREATE INDEX objativa_pk ON objativa (tela, tipoobj, indice);

CREATE TABLE objenunciado (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  enunciado LONGTEXT COLLATE NOCASE,
  peso SINGLE
);
CREATE INDEX objenunciado_pk ON objenunciado (tela, tipoobj, indice);

CREATE TABLE objfuncao (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  funcao SMALLINT,
  tipoobj_altera BYTE,
  indice_altera INTEGER,
  parar BYTE,
  duracao SINGLE,
  temporefresh SINGLE,
  angulo DOUBLE
);
CREATE INDEX objfuncao_pk ON objfuncao (tela, tipoobj, indice);

CREATE TABLE objcaminho (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  cam_indice INTEGER,
  cam_x INTEGER,
  cam_y INTEGER
);
CREATE INDEX objcaminho_pk ON objcaminho (tela, tipoobj, indice, cam_indice);

CREATE TABLE animacaminho (
  tela VARCHAR(50) COLLATE NOCASE,
  indice INTEGER,
  cam_indice INTEGER,
  cam_x INTEGER,
  cam_y INTEGER
);
CREATE INDEX animacaminho_pk ON animacaminho (tela, indice, cam_indice);

CREATE TABLE robo_sensor (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  classe SMALLINT,
  descricao VARCHAR(255) COLLATE NOCASE,
  nvezes SMALLINT,
  som VARCHAR(255) COLLATE NOCASE,
  funcao SMALLINT,
  minimo SINGLE,
  maximo SINGLE
);
CREATE INDEX robo_sensor_pk ON robo_sensor (tela, tipoobj, indice, classe);

CREATE TABLE robo_sequencia (
  tela VARCHAR(50) COLLATE NOCASE,
  tipoobj BYTE,
  indice INTEGER,
  classe SMALLINT,
  indice_sequencia SMALLINT,
  robo_servomotor BYTE,
  robo_passo INTEGER,
  robo_tempointer INTEGER,
  robo_direcao BYTE
);
CREATE INDEX robo_sequencia_pk ON robo_sequencia (tela, tipoobj, indice, classe, indice_sequencia);
