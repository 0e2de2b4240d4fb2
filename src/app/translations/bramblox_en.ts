<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Bramblox</name>
    <message>
        <source>Предупреждение!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Текущая игра не окончена.<byte value="xd"/>
Желаете прервать её?</source>
        <translation>The current game is not over.<byte value="xd"/>
Do you want to abandon it?</translation>
    </message>
    <message>
        <source>Ну, чувак, ты победил!!!</source>
        <translation>Well, dude, you won!!!</translation>
    </message>
    <message>
        <source>Суперпобеда!</source>
        <translation>Super victory!</translation>
    </message>
    <message>
        <source>Вы проиграли,<byte value="xd"/>
 но можете переиграть эту партию.</source>
        <translation>You lost,<byte value="xd"/>
 but you may replay this game.</translation>
    </message>
    <message>
        <source>Вы проиграли :(</source>
        <translation>You lost :(</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Комп 1</source>
        <translation>Comp 1</translation>
    </message>
    <message>
        <source>Комп 2</source>
        <translation>Comp 2</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: на месте файла Hiscores.dat находится не файл.</source>
        <translation>The high-score table could not be saved: what stands at Hiscores.dat is not a file.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: файл Hiscores.dat открыт только для чтения.</source>
        <translation>The high-score table could not be saved: the file Hiscores.dat is read-only.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: нет права записи в папку игры.</source>
        <translation>The high-score table could not be saved: the game&apos;s folder may not be written to.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: на диске нет места.</source>
        <translation>The high-score table could not be saved: the disk is full.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: превышен допустимый размер файла.</source>
        <translation>The high-score table could not be saved: the file size limit was exceeded.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: файл занят другой запущенной копией игры.</source>
        <translation>The high-score table could not be saved: another running copy of the game holds the file.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: ошибка ввода-вывода.</source>
        <translation>The high-score table could not be saved: an input/output error.</translation>
    </message>
    <message>
        <source>Таблица рекордов</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Вся</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Ходит</source>
        <translation>To move</translation>
    </message>
    <message>
        <source>Номер игры</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Номер хода</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Всего ходов</source>
        <translation>Total moves</translation>
    </message>
    <message>
        <source>Продолжения</source>
        <translation>Continues</translation>
    </message>
    <message>
        <source>Введите имена игроков</source>
        <translation>Enter the players&apos; names</translation>
    </message>
    <message>
        <source>Игрок 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Игрок 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Установлен рекорд!</source>
        <translation>A new record!</translation>
    </message>
    <message>
        <source>Ну и как же вас зовут?</source>
        <translation>So, what&apos;s your name?</translation>
    </message>
    <message>
        <source>&amp;Игра</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Новая</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Прос&amp;мотр</source>
        <translation>Re&amp;play</translation>
    </message>
    <message>
        <source>&amp;Одиночная игра</source>
        <translation>S&amp;ingle play</translation>
    </message>
    <message>
        <source>Игра в&amp;двоем</source>
        <translation>&amp;Two players</translation>
    </message>
    <message>
        <source>Вдвоем (&amp;сетевая)</source>
        <translation>Two players (net&amp;work)</translation>
    </message>
    <message>
        <source>&amp;Параметры</source>
        <translation>Settin&amp;gs</translation>
    </message>
    <message>
        <source>&amp;Рекорды</source>
        <translation>&amp;Records</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Правила игры</source>
        <translation>&amp;Rules of the game</translation>
    </message>
    <message>
        <source>Игра окончена!<byte value="xd"/>
Победитель: </source>
        <translation>Game over!<byte value="xd"/>
Winner: </translation>
    </message>
    <message>
        <source>           &quot;КЛАССИЧЕСКИЕ&quot; ПРАВИЛА ИГРЫ

  Игровое поле представляет собой прямоугольник
размером 9*6 клеток. Игроки ходят по очереди на
произвольные  клетки  поля, не  занятые фишками
противника. На одну клетку можно ставить до 4-х
фишек.  Когда число фишек в  клетке равно 4, то
клетка &quot;взрывается&quot;  - 4 фишки рассыпаются на 4
клетки, прилегающие  вплотную  к &quot;взорвавшейся&quot;
клетке. Если в данных клетках содержались фишки
противника,   то   они   переходят   к  игроку,
сделавшему  &quot;взрыв&quot;. Если  до взрыва  на
каких-нибудь из  данных клеток находилось 3
фишки, то после    него    эти   клетки    также
начнут &quot;взрываться&quot;.  Победившим  считается  тот,
кто одним из  своих ходов полностью устранит с
поля фишки противника.

                        ПОЯСНЕНИЯ К ИГРЕ

  Одна фишка  изображается маленьким шариком, 2
фишки изображаются шариком среднего диаметра,
а 3 фишки - самым большим шаром.
  Фишки первого  игрока красного цвета, а фишки
второго - синего.
  Ход  можно осуществить  либо с  помощью мыши,
либо с  помощью клавиатуры. Чтобы сделать ход с
помощью мыши,  необходимо  подвести её курсор к
клетке  на  поле,  а  затем  щёлкнуть  любой её
кнопкой.  При  использовании  клавиатуры курсор
перемещается  управляющими клавишами,  а
вместо кнопки мыши используется клавиша пробел.

                 ПОЛНЫЕ ПРАВИЛА ТУРНИРА

                                     - Игра 1 -
  Оба игрока играют по классическим правилам.

                                     - Игра 2 -
  Человек   играет   по   обычным   правилам, а
компьютер  может  &quot;взрывать через стенки&quot;, т.е.
если  взрывается  фишка  противника, стоящая на
границе  игрового  поля,  то &quot;осколки&quot;, которые
рассыпаются   за   границы  экрана,  никуда  не
исчезают,   а   появляютcя   с  противоположной
стороны поля согласно правилам взрыва.

                                     - Игра 3 -
  Человек  не может ставить свои фишки на краях
игрового поля.

                                     - Игра 4 -
  Человек не может ставить фишки на краях поля, а
компьютер может &quot;взрывать через стенки&quot;.

                                     - Игра 5 -
  Человек не может ставить фишки на краях поля, а
компьютер  может  &quot;взрывать  через  стенки&quot;.
Причём   компьютер  может  взрывать  только  по
диагонали.

                                     - Игра 6 -
  Человек   может  &quot;взрывать  через  стенки&quot;, а
компьютер ходит по 2 раза подряд.

                                     - Игра 7 -
  И  человек, и компьютер могут &quot;взрывать через
стенки&quot;. Компьютер ходит дважды за раз.</source>
        <translation>              &quot;CLASSIC&quot; RULES OF THE GAME

  The field is a rectangle of 9*6 squares. The
players take turns to put chips on any square
of the field not taken by the opponent&apos;s chips.
Up to 4 chips may go on one square. When a
square holds 4 chips, it &quot;explodes&quot;: the 4
chips scatter onto the 4 squares right beside
the square that &quot;exploded&quot;. The opponent&apos;s
chips on those squares pass to the player who
made the &quot;explosion&quot;. If any of those squares
held 3 chips before the explosion, they begin
to &quot;explode&quot; too. The winner is the one who,
with one of his moves, clears the field of all
the opponent&apos;s chips.

                    NOTES ON THE GAME

  One chip is shown as a small ball, 2 chips as
a ball of middle size, and 3 chips as the
largest ball.
  The first player&apos;s chips are red, the
second&apos;s are blue.
  A move is made with the mouse or with the
keyboard. To move with the mouse, point at a
square of the field and click any mouse
button. With the keyboard, the cursor is moved
with the arrow keys, and the space bar takes
the place of the mouse button.

              FULL RULES OF THE TOURNAMENT

                                       - Game 1 -
  Both players play by the classic rules.

                                       - Game 2 -
  The human plays by the usual rules, and the
computer may &quot;explode through the walls&quot;: when
one of its chips explodes on the edge of the
field, the &quot;fragments&quot; that fly off the screen
do not vanish but come in on the opposite
side of the field by the rules of the
explosion.

                                       - Game 3 -
  The human may not put chips on the edges of
the field.

                                       - Game 4 -
  The human may not put chips on the edges of
the field, and the computer may &quot;explode
through the walls&quot;.

                                       - Game 5 -
  The human may not put chips on the edges of
the field, and the computer may &quot;explode
through the walls&quot;. What is more, the computer
explodes only diagonally.

                                       - Game 6 -
  The human may &quot;explode through the walls&quot;,
and the computer moves twice in a row.

                                       - Game 7 -
  Both the human and the computer may &quot;explode
through the walls&quot;. The computer moves twice
at a time.</translation>
    </message>
    <message>
        <source>Правила игры</source>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Анимация текущего хода</source>
        <translation>Animation of the move</translation>
    </message>
    <message>
        <source>Выделять имена игроков цветом</source>
        <translation>Colour the players&apos; names</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 отсоединился.</source>
        <translation>%1 has left the game.</translation>
    </message>
    <message>
        <source>Установка подключения</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>&lt; &amp;Назад</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>Выберите способ подключения:</source>
        <translation>Choose how to connect:</translation>
    </message>
    <message>
        <source>Подключение по локальной сети (TCP/IP)</source>
        <translation>Local network (TCP/IP)</translation>
    </message>
    <message>
        <source>Укажите способ начала игры</source>
        <translation>Choose how to start the game</translation>
    </message>
    <message>
        <source>Новая игра</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Подключиться к игре</source>
        <translation>Join a game</translation>
    </message>
    <message>
        <source>Новая игра создана. Введите название сессии и имя игрока.</source>
        <translation>A new game is created. Enter the session&apos;s name and the player&apos;s name.</translation>
    </message>
    <message>
        <source>Название сессии</source>
        <translation>Session name</translation>
    </message>
    <message>
        <source>Имя игрока</source>
        <translation>Player name</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Чтобы подключиться к существующей игре, выберите название сессии и введите имя игрока. </source>
        <translation>To join a game under way, choose its session and enter the player&apos;s name. </translation>
    </message>
    <message>
        <source>Сессии</source>
        <translation>Sessions</translation>
    </message>
    <message>
        <source>Игроки</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>&amp;Имя игрока</source>
        <translation>&amp;Player name</translation>
    </message>
    <message>
        <source>пусто: поиск в локальной сети</source>
        <translation>empty: search the local network</translation>
    </message>
    <message>
        <source>Ко&amp;мпьютер (адрес[:порт])</source>
        <translation>Co&amp;mputer (address[:port])</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>&amp;Далее &gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>Сетевая игра</source>
        <translation>Network game</translation>
    </message>
    <message>
        <source>Ожидание второго игрока...</source>
        <translation>Waiting for the second player...</translation>
    </message>
    <message>
        <source>Игра против &amp;компьютера…</source>
        <translation>Play against the &amp;computer…</translation>
    </message>
    <message>
        <source>Игра против компьютера</source>
        <translation>Game against the computer</translation>
    </message>
    <message>
        <source>Правила:</source>
        <translation>Rules:</translation>
    </message>
    <message>
        <source>Уровень компьютера:</source>
        <translation>Computer&apos;s level:</translation>
    </message>
    <message>
        <source>Вы играете</source>
        <translation>You play</translation>
    </message>
    <message>
        <source>за игрока 1 (красные, первый ход)</source>
        <translation>as player 1 (red, moves first)</translation>
    </message>
    <message>
        <source>за игрока 2 (синие)</source>
        <translation>as player 2 (blue)</translation>
    </message>
    <message>
        <source>Игра 1: обе стороны играют по классическим правилам.</source>
        <translation>Game 1: both sides play by the classic rules.</translation>
    </message>
    <message>
        <source>Игра 2: игрок 2 взрывает через края поля.</source>
        <translation>Game 2: player 2 explodes across the field&apos;s edges.</translation>
    </message>
    <message>
        <source>Игра 3: игроку 1 нельзя ставить фишки на краях поля.</source>
        <translation>Game 3: player 1 may not put chips on the field&apos;s edges.</translation>
    </message>
    <message>
        <source>Игра 4: игроку 1 нельзя ставить фишки на краях поля, игрок 2 взрывает через края.</source>
        <translation>Game 4: player 1 may not put chips on the field&apos;s edges, player 2 explodes across them.</translation>
    </message>
    <message>
        <source>Игра 5: игроку 1 нельзя ставить фишки на краях поля, игрок 2 взрывает через края и только по диагонали.</source>
        <translation>Game 5: player 1 may not put chips on the field&apos;s edges, player 2 explodes across them and only diagonally.</translation>
    </message>
    <message>
        <source>Игра 6: игрок 1 взрывает через края поля, игрок 2 ходит дважды подряд.</source>
        <translation>Game 6: player 1 explodes across the field&apos;s edges, player 2 moves twice in a row.</translation>
    </message>
    <message>
        <source>Игра 7: оба игрока взрывают через края поля, игрок 2 ходит дважды подряд.</source>
        <translation>Game 7: both players explode across the field&apos;s edges, player 2 moves twice in a row.</translation>
    </message>
    <message>
        <source>Игры Bramblox (*.%1)</source>
        <translation>Bramblox games (*.%1)</translation>
    </message>
    <message>
        <source>Открыть игру</source>
        <translation>Open game</translation>
    </message>
    <message>
        <source>Сохранить игру</source>
        <translation>Save game</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>это не запись игры Bramblox</source>
        <translation>it is not a Bramblox game record</translation>
    </message>
    <message>
        <source>запись сделана более новой версией игры</source>
        <translation>it was written by a newer version of the game</translation>
    </message>
    <message>
        <source>запись обрывается</source>
        <translation>the record is cut short</translation>
    </message>
    <message>
        <source>в записи есть ход, недопустимый по правилам</source>
        <translation>the record holds a move the rules do not allow</translation>
    </message>
    <message>
        <source>в записи есть ход компьютера, которого он не сделал бы</source>
        <translation>the record holds a computer&apos;s move it would not have made</translation>
    </message>
    <message>
        <source>сейчас показывается ход</source>
        <translation>a move is being shown</translation>
    </message>
    <message>
        <source>сетевая игра не записывается</source>
        <translation>a network game is not written down</translation>
    </message>
    <message>
        <source>игра начата не с начальной позиции</source>
        <translation>the game did not start from a starting position</translation>
    </message>
    <message>
        <source>запись повреждена</source>
        <translation>the record is damaged</translation>
    </message>
    <message>
        <source>на месте файла находится не файл</source>
        <translation>what stands at the file&apos;s name is not a file</translation>
    </message>
    <message>
        <source>файл открыт только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>нет права записи в папку</source>
        <translation>the folder may not be written to</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышен допустимый размер файла</source>
        <translation>the file would be larger than allowed</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>another program holds the file</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>an input/output error</translation>
    </message>
    <message>
        <source>Игру не удалось открыть: %1.</source>
        <translation>The game could not be opened: %1.</translation>
    </message>
    <message>
        <source>Игру не удалось сохранить: %1.</source>
        <translation>The game could not be saved: %1.</translation>
    </message>
    <message>
        <source>Турнир не удалось сохранить до следующего запуска: %1.</source>
        <translation>The tournament could not be kept for the next start: %1.</translation>
    </message>
    <message>
        <source>Турнир</source>
        <translation>Tournament</translation>
    </message>
    <message>
        <source>Прошлый турнир не окончен.<byte value="xd"/>
Продолжить его?</source>
        <translation>The last tournament is not over.<byte value="xd"/>
Do you want to go on with it?</translation>
    </message>
    <message>
        <source>Имя игрока не годится: оно пустое, слишком длинное или содержит управляющие знаки.</source>
        <translation>The player&apos;s name will not do: it is empty, too long or holds control characters.</translation>
    </message>
    <message>
        <source>Название сессии не годится: оно пустое, слишком длинное или содержит управляющие знаки.</source>
        <translation>The session&apos;s name will not do: it is empty, too long or holds control characters.</translation>
    </message>
    <message>
        <source>Сессия уже открыта.</source>
        <translation>A session is open already.</translation>
    </message>
    <message>
        <source>На компьютере %1 нет сессии этой игры на порту %2.</source>
        <translation>Computer %1 has no session of this game on port %2.</translation>
    </message>
    <message>
        <source>Компьютер %1 не найден.</source>
        <translation>Computer %1 was not found.</translation>
    </message>
    <message>
        <source>Компьютер %1 не отвечает.</source>
        <translation>Computer %1 does not answer.</translation>
    </message>
    <message>
        <source>Не удалось подключиться к компьютеру %1.</source>
        <translation>Could not connect to computer %1.</translation>
    </message>
    <message>
        <source>В этой сессии уже два игрока.</source>
        <translation>This session has two players already.</translation>
    </message>
    <message>
        <source>Эта сессия создана другой программой.</source>
        <translation>This session was made by another program.</translation>
    </message>
    <message>
        <source>Сессия создана другой версией игры.</source>
        <translation>This session was made by another version of the game.</translation>
    </message>
    <message>
        <source>Неверный идентификатор программы: %1</source>
        <translation>Wrong program identity: %1</translation>
    </message>
    <message>
        <source>Не удалось открыть порт %1 для новой игры: он занят или недоступен.</source>
        <translation>Could not open port %1 for the new game: it is taken or out of reach.</translation>
    </message>
    <message>
        <source>Не удалось открыть порт %1 для поиска игры.</source>
        <translation>Could not open port %1 to look for games.</translation>
    </message>
    <message>
        <source>Компьютер %1 разорвал подключение.</source>
        <translation>Computer %1 broke off the connection.</translation>
    </message>
    <message>
        <source>Компьютер %1 ответил не по правилам игры.</source>
        <translation>Computer %1 did not answer by the game&apos;s rules.</translation>
    </message>
    <message numerus="yes">
        <source>%n фишка</source>
        <translation>
            <numerusform>%n chip</numerusform>
            <numerusform>%n chips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n фишки</source>
        <translation>
            <numerusform>%n chip</numerusform>
            <numerusform>%n chips</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n фишек</source>
        <translation>
            <numerusform>%n chip</numerusform>
            <numerusform>%n chips</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: пусто</source>
        <translation>%1: empty</translation>
    </message>
    <message>
        <source>красные</source>
        <translation>red</translation>
    </message>
    <message>
        <source>синие</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, захвачено: %2</source>
        <translation>%1, captured: %2</translation>
    </message>
    <message>
        <source>Игра окончена. Победитель: %1.</source>
        <translation>Game over. Winner: %1.</translation>
    </message>
    <message>
        <source>Ходит: %1.</source>
        <translation>To move: %1.</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Открыть &amp;игру…</source>
        <translation>&amp;Open game…</translation>
    </message>
    <message>
        <source>Со&amp;хранить игру…</source>
        <translation>&amp;Save game…</translation>
    </message>
    <message>
        <source>О&amp;тменить ход</source>
        <translation>&amp;Undo move</translation>
    </message>
    <message>
        <source>&amp;Вернуть ход</source>
        <translation>R&amp;edo move</translation>
    </message>
    <message>
        <source>Д&amp;емо</source>
        <translation>&amp;Demo</translation>
    </message>
    <message>
        <source>&amp;В начало</source>
        <translation>To the &amp;start</translation>
    </message>
    <message>
        <source>Ход &amp;назад</source>
        <translation>&amp;Back a move</translation>
    </message>
    <message>
        <source>Ход в&amp;перёд</source>
        <translation>&amp;Forward a move</translation>
    </message>
    <message>
        <source>В &amp;конец</source>
        <translation>To the &amp;end</translation>
    </message>
    <message>
        <source>Отмечать фишки игрока 2 знаком</source>
        <translation>Mark player 2&apos;s chips with a shape</translation>
    </message>
    <message>
        <source>Высокая контрастность</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>0 — Новичок (игрок турнира)</source>
        <translation>0 — Novice (the tournament&apos;s player)</translation>
    </message>
    <message>
        <source>1 — Любитель</source>
        <translation>1 — Amateur</translation>
    </message>
    <message>
        <source>2 — Опытный</source>
        <translation>2 — Experienced</translation>
    </message>
    <message>
        <source>3 — Мастер</source>
        <translation>3 — Master</translation>
    </message>
    <message>
        <source>4 — Гроссмейстер</source>
        <translation>4 — Grandmaster</translation>
    </message>
    <message>
        <source>5 — Чемпион</source>
        <translation>5 — Champion</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: на месте её файла Hiscores.dat или Hiscores.dat.damaged находится ссылка.</source>
        <translation>The high-score table could not be saved: a link stands at its file Hiscores.dat or Hiscores.dat.damaged.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: на месте файла блокировки Hiscores.dat.lock находится ссылка.</source>
        <translation>The high-score table could not be saved: a link stands at its lock file Hiscores.dat.lock.</translation>
    </message>
    <message>
        <source>Таблицу рекордов не удалось сохранить: папки игры нет.</source>
        <translation>The high-score table could not be saved: the game&apos;s folder does not exist.</translation>
    </message>
    <message>
        <source>на месте файла находится ссылка</source>
        <translation>a link stands at the file&apos;s name</translation>
    </message>
    <message>
        <source>на месте файла блокировки находится ссылка</source>
        <translation>a link stands at the lock file&apos;s name</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Турнир сохранится: при следующем запуске его можно будет продолжить.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
The tournament will be kept: you can go on with it at the next start.</translation>
    </message>
    <message>
        <source>Ход отсюда отменит дальнейшие ходы партии (%1), вернуть их будет нельзя.<byte value="xd"/>
Сделать ход?</source>
        <translation>A move from here drops the rest of the game (%1 moves), with no way back.<byte value="xd"/>
Make the move?</translation>
    </message>
    <message>
        <source>Турнир открыт из файла: его результат не будет засчитан в таблицу рекордов.</source>
        <translation>The tournament was opened from a file: its result will not count in the high scores.</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>the file was not found</translation>
    </message>
    <message>
        <source>Открывается игра из файла «%1»…</source>
        <translation>Opening the game in the file “%1”…</translation>
    </message>
    <message>
        <source>Игру из файла «%1» не удалось открыть: %2.</source>
        <translation>The game in the file “%1” could not be opened: %2.</translation>
    </message>
    <message>
        <source>Партия %1</source>
        <translation>Game %1</translation>
    </message>
    <message>
        <source>ход %1 из %2</source>
        <translation>move %1 of %2</translation>
    </message>
</context>
</TS>
